// One run of DOSBox-X, the WebAssembly build of the npm package "emulators", headless in this
// node process for the tests' DosboxXRun.
//
//   node dosboxx_driver.mjs EMULATORS_DIST RUN_DIR END_FILE LIMIT_SECONDS
//
// RUN_DIR holds dosbox.conf (with its [autoexec]) and c/, whose files become drive C: (the
// emulator's in-memory drive). Requests come one a line on standard input, each after a number
// of the caller's; each gets one line of answer on descriptor 3 (the library and the emulator
// write to standard output), after the same number, so that a caller who gave up waiting for one
// answer knows it when it comes:
//
//   N press CODE...    the GLFW keys pressed in order, released in reverse  -> N ok
//   N shot FILE        the last frame as a PNG                               -> N shot WIDTH HEIGHT
//   N read NAME FILE   a file of C: copied out                      -> N read SIZE | N missing
//   N quit             ends the emulator and this process                    -> N bye
//
// Anything that fails answers "N error REASON". What DOS writes to its console goes to
// RUN_DIR/console.txt as it comes. Once the autoexec has written END_FILE, the driver copies
// drive C: back into RUN_DIR/c (as DOS left it) and ends with status 0; it ends with 3 when the
// run outlives LIMIT_SECONDS, and with 2 when the emulator fails.
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import readline from "node:readline";
import zlib from "node:zlib";

const [dist, runDir, endFile, limitText] = process.argv.slice(2);
const answers = 3;
const logFile = path.join(runDir, "dosboxx.log");
const consoleFile = path.join(runDir, "console.txt");
const driveDir = path.join(runDir, "c");

// Each call into the emulator is bounded: a frozen emulator gives an error, not a hang.
const kCallLimitMs = 10000;
// The emulator takes key events in order only when they come apart: a Pause that arrives with
// Ctrl in the same moment is taken without it and crashes this build.
const kKeyGapMs = 40;
const kEndPollMs = 100;

// A message that repeats (an emulated CPU looping through an invalid opcode says so a million
// times) is logged once, with its count when the next one comes.
let lastLogged = null;
let repeats = 0;

function flushRepeats() {
  if (repeats > 0) {
    fs.appendFileSync(logFile, `${new Date().toISOString()} (the line before ${repeats} times more)\n`);
  }
  repeats = 0;
}

function log(text) {
  if (text === lastLogged) {
    ++repeats;
    return;
  }
  flushRepeats();
  fs.appendFileSync(logFile, `${new Date().toISOString()} ${text}\n`);
  lastLogged = text;
}

function fail(error) {
  flushRepeats();
  log(`emulator failed: ${error?.stack ?? error}`);
  process.exit(2);
}

function answer(number, text) {
  fs.writeSync(answers, `${number} ${text}\n`);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function within(promise, what) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} took over ${kCallLimitMs} ms`)), kCallLimitMs);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

// ---- PNG, written with node's own zlib ----------------------------------------------------

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// RGBA pixels as an RGB PNG.
function Png(width, height, rgba) {
  const rows = Buffer.alloc(height * (1 + width * 3));
  for (let y = 0, at = 0; y < height; ++y) {
    rows[at++] = 0;  // no filter
    for (let x = 0; x < width; ++x) {
      const from = (y * width + x) * 4;
      rows[at++] = rgba[from];
      rows[at++] = rgba[from + 1];
      rows[at++] = rgba[from + 2];
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;  // bits a channel
  header[9] = 2;  // RGB
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", zlib.deflateSync(rows, { level: 1 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

// ---- drive C: -------------------------------------------------------------------------------

// The files of the emulator's drive, as paths from its root; its own .jsdos directory left out.
function DriveFiles(node, prefix = "") {
  const files = [];
  for (const child of node.nodes ?? []) {
    const name = prefix + child.name;
    if (child.nodes === null) {
      files.push(name);
    } else if (name !== ".jsdos") {
      files.push(...DriveFiles(child, name + "/"));
    }
  }
  return files;
}

async function CopyDriveOut(ci) {
  const files = DriveFiles(await within(ci.fsTree(), "fsTree"));
  fs.rmSync(driveDir, { recursive: true, force: true });
  for (const name of files) {
    const target = path.join(driveDir, name);
    fs.mkdirSync(path.dirname(target), { recursive: true });
    fs.writeFileSync(target, await within(ci.fsReadFile(name), `fsReadFile ${name}`));
  }
}

// ---- the run --------------------------------------------------------------------------------

// The library's screenshot() builds an ImageData, which node lacks.
globalThis.ImageData ??= class {
  constructor(data, width, height) {
    Object.assign(this, { data, width, height });
  }
};

let ci = null;
let ending = false;

async function End(status, why) {
  if (ending) return;
  ending = true;
  log(`end: ${why}`);
  if (ci !== null) {
    try {
      if (status === 0) await CopyDriveOut(ci);
      await within(ci.exit(), "exit");
    } catch (error) {
      log(`while ending: ${error.message}`);
      status = status === 0 ? 2 : status;
    }
  }
  flushRepeats();
  process.exit(status);
}

process.on("uncaughtException", fail);
process.on("unhandledRejection", fail);
setTimeout(() => End(3, `limit of ${limitText} s`), Number(limitText) * 1000).unref();

async function Handle(ci, number, command, args) {
  switch (command) {
    case "press": {
      const codes = args.map(Number);
      for (const code of codes) {
        ci.sendKeyEvent(code, true);
        await sleep(kKeyGapMs);
      }
      for (const code of codes.reverse()) {
        ci.sendKeyEvent(code, false);
        await sleep(kKeyGapMs);
      }
      return "ok";
    }
    case "shot": {
      const image = await within(ci.screenshot(), "screenshot");
      fs.writeFileSync(args[0], Png(image.width, image.height, image.data));
      return `shot ${image.width} ${image.height}`;
    }
    case "read": {
      const files = DriveFiles(await within(ci.fsTree(), "fsTree"));
      const name = files.find((file) => file.toUpperCase() === args[0].toUpperCase());
      if (name === undefined) return "missing";
      const bytes = await within(ci.fsReadFile(name), `fsReadFile ${name}`);
      fs.writeFileSync(args[1], bytes);
      return `read ${bytes.length}`;
    }
    case "quit":
      answer(number, "bye");
      await End(1, "quit");
      return null;
    default:
      return `error unknown request ${command}`;
  }
}

async function Main() {
  const require = createRequire(import.meta.url);
  require(path.join(dist, "emulators.js"));
  const emulators = globalThis.emulators;
  emulators.pathPrefix = dist + "/";

  const init = [fs.readFileSync(path.join(runDir, "dosbox.conf"), "latin1")];
  for (const name of fs.readdirSync(driveDir)) {
    init.push({ path: name, contents: new Uint8Array(fs.readFileSync(path.join(driveDir, name))) });
  }
  fs.writeFileSync(consoleFile, "");
  ci = await within(emulators.dosboxXNode(init), "start");
  ci.events().onStdout((text) => fs.appendFileSync(consoleFile, text, "latin1"));
  ci.events().onMessage((type, ...parts) => log(`${type}: ${parts.join(" ")}`));
  ci.events().onExit(() => End(2, "the emulator ended by itself"));
  log("started");

  // Requests one at a time, in order.
  let queue = Promise.resolve();
  readline.createInterface({ input: process.stdin }).on("line", (line) => {
    queue = queue.then(async () => {
      if (ending) return;
      const [number, command, ...args] = line.trim().split(/\s+/);
      try {
        const reply = await Handle(ci, number, command, args);
        if (reply !== null) answer(number, reply);
      } catch (error) {
        answer(number, `error ${error.message}`);
      }
    });
  }).on("close", () => End(1, "no more requests"));

  for (;;) {
    await sleep(kEndPollMs);
    if (ending) return;
    const files = DriveFiles(await within(ci.fsTree(), "fsTree"));
    if (files.some((file) => file.toUpperCase() === endFile.toUpperCase())) {
      // Requests still queued are answered first, then the drive is copied out.
      await queue;
      await End(0, "the autoexec ended");
      return;
    }
  }
}

Main().catch(fail);
