// The one list of adapter models: every name the machine and the terminal PC's settings know,
// each once, with the display its model really drives.
#include "pc/emulated/display/adapter_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "display_test_support.h"
#include "pc/bios_data_area.h"

namespace pc::display {
namespace {

TEST(AdapterNames, EveryModelOnceAndNoOtherName) {
  std::set<std::string_view> listed;
  for (const AdapterName& entry : AdapterNames()) {
    EXPECT_TRUE(listed.insert(entry.name).second) << entry.name << " twice";
    EXPECT_EQ(FindAdapterName(entry.name), &entry) << entry.name;
  }
  EXPECT_EQ(listed, std::set<std::string_view>(std::begin(testing::kAdapters),
                                               std::end(testing::kAdapters)));
  for (std::string_view unknown : {"", "VGA", "vga ", "svga", "vga+mda", "mono"}) {
    EXPECT_EQ(FindAdapterName(unknown), nullptr) << '"' << unknown << '"';
  }
}

// A wrong kind would let the terminal PC pair two adapters that answer at the same memory and
// ports, or refuse a pair that works.
TEST(AdapterNames, KindIsTheDisplayThatTheModelDrives) {
  for (const AdapterName& entry : AdapterNames()) {
    SCOPED_TRACE(entry.name);
    const bool monochrome = entry.display == Display::kMonochrome;
    std::unique_ptr<Adapter> adapter = entry.make();
    ASSERT_NE(adapter, nullptr);
    AddressSpace memory;
    adapter->PowerOn(memory, true);
    EXPECT_EQ(memory.Word(bda::At(bda::kEquipment)) & 0x30, monochrome ? 0x30 : 0x20);
    EXPECT_EQ(adapter->Shown().monochrome, monochrome);
  }
}

}  // namespace
}  // namespace pc::display
