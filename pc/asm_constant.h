// A number that the C++ code and the start-up's assembly (pc/dos/startup.S) both take from one
// header: in C++ an inline constexpr of its type, for the assembler an absolute symbol. A header
// of such numbers keeps its namespace and includes out of the assembler's sight. The assembler
// has no namespaces: a second number of the same name in another header fails the build
// (.equiv), where .equ would take the later one without a word.
#pragma once

#ifdef __ASSEMBLER__
#define PC_CONSTANT(type, name, value) .equiv name, value
#else
#define PC_CONSTANT(type, name, value) inline constexpr type name = value
#endif
