// The program's folder and the local application-data folder from MQ_DATA_HOME or LOCALAPPDATA.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/folders.h"

namespace {

// Sets LOCALAPPDATA for one test and puts the old value back.
class LocalData : public testing::Test {
 protected:
  void SetUp() override {
    // 32768 characters hold the longest value Windows allows together with its terminator.
    wchar_t buffer[32768];
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, 32768);
    // A length of 0 stands for a missing or an empty variable, and 32768 or more would be the size
    // needed, not the size copied. In those cases saved stays unset and TearDown deletes the
    // variable.
    if (length > 0 && length < 32768) saved = std::wstring(buffer, length);
  }
  void TearDown() override { SetEnvironmentVariableW(L"LOCALAPPDATA", saved ? saved->c_str() : nullptr); }
  std::optional<std::wstring> saved;
};

TEST_F(LocalData, IsTheVariableWhenSetAndNothingWhenMissingOrEmpty) {
  SetEnvironmentVariableW(L"LOCALAPPDATA", L"C:\\Usuarios\\Álex\\AppData\\Local");
  EXPECT_EQ(folderLocalData(), std::filesystem::path(L"C:\\Usuarios\\Álex\\AppData\\Local"));
  SetEnvironmentVariableW(L"LOCALAPPDATA", nullptr);
  EXPECT_EQ(folderLocalData(), std::nullopt);
  SetEnvironmentVariableW(L"LOCALAPPDATA", L"");
  EXPECT_EQ(folderLocalData(), std::nullopt);
}

TEST_F(LocalData, AnAbsoluteOverrideComesFirst) {
  SetEnvironmentVariableW(L"LOCALAPPDATA", L"C:\\Usuarios\\Álex\\AppData\\Local");
  SetEnvironmentVariableW(L"MQ_DATA_HOME", L"D:\\Pruebas");
  EXPECT_EQ(folderLocalData(), std::filesystem::path(L"D:\\Pruebas"));
  // A relative override is passed over, so the answer falls back to LOCALAPPDATA.
  SetEnvironmentVariableW(L"MQ_DATA_HOME", L"Pruebas");
  EXPECT_EQ(folderLocalData(), std::filesystem::path(L"C:\\Usuarios\\Álex\\AppData\\Local"));
  // The fixture restores LOCALAPPDATA alone, so the test removes this variable itself. Left set,
  // it could change what later tests in the same process see.
  SetEnvironmentVariableW(L"MQ_DATA_HOME", nullptr);
}

TEST(ProgramFolder, HoldsTheRunningProgram) {
  EXPECT_TRUE(std::filesystem::exists(folderProgram() / "win32_platform_test.exe"));
}

}  // namespace
