// The local data folder from the environment: MQ_DATA_HOME, then the XDG rules.

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/folders.h"

namespace {

TEST(FolderLocalData, XdgDataHomeCountsOnlyWhenAbsolute) {
  // A fixed HOME makes the fallback path the same on every machine.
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
  // The override would win over XDG_DATA_HOME and hide what these cases check, so it has to be
  // absent.
  unsetenv("MQ_DATA_HOME");
  for (const Case& c : cases) {
    if (c.dataHome == nullptr) unsetenv("XDG_DATA_HOME");
    else setenv("XDG_DATA_HOME", c.dataHome, 1);
    const auto folder = folderLocalData();
    ASSERT_TRUE(folder.has_value()) << (c.dataHome ? c.dataHome : "unset");
    EXPECT_EQ(folder->string(), c.expected) << (c.dataHome ? c.dataHome : "unset");
  }
}

TEST(FolderLocalData, AnAbsoluteOverrideComesFirst) {
  setenv("HOME", "/home/jugadora", 1);
  setenv("XDG_DATA_HOME", "/datos/propios", 1);
  setenv("MQ_DATA_HOME", "/pruebas/datos", 1);
  EXPECT_EQ(folderLocalData()->string(), "/pruebas/datos");
  // A relative override is passed over rather than resolved against the working directory, and the
  // lookup moves on to XDG_DATA_HOME.
  setenv("MQ_DATA_HOME", "pruebas/relativas", 1);
  EXPECT_EQ(folderLocalData()->string(), "/datos/propios");
  // The environment belongs to the whole process, so the override is removed before other tests
  // run.
  unsetenv("MQ_DATA_HOME");
}

}  // namespace
