// The local data folder from the environment, by the XDG rules.

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/folders.h"

namespace {

TEST(FolderLocalData, XdgDataHomeCountsOnlyWhenAbsolute) {
  setenv("HOME", "/home/jugadora", 1);
  struct Case {
    const char* dataHome;  // null: unset
    const char* expected;
  } cases[] = {
      {"/datos/propios", "/datos/propios"},
      {nullptr, "/home/jugadora/.local/share"},
      {"", "/home/jugadora/.local/share"},
      {"datos/relativos", "/home/jugadora/.local/share"},
      {"./datos", "/home/jugadora/.local/share"},
  };
  for (const Case& c : cases) {
    if (c.dataHome == nullptr) unsetenv("XDG_DATA_HOME");
    else setenv("XDG_DATA_HOME", c.dataHome, 1);
    const auto folder = folderLocalData();
    ASSERT_TRUE(folder.has_value()) << (c.dataHome ? c.dataHome : "unset");
    EXPECT_EQ(folder->string(), c.expected) << (c.dataHome ? c.dataHome : "unset");
  }
}

}  // namespace
