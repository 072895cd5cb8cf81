// The test programs' entry on Windows: COM for the thread (the imaging and audio services need it,
// as the game's own entry provides it), then every test.

#include <gtest/gtest.h>
#include <objbase.h>

int main(int argc, char** argv) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  CoUninitialize();
  return result;
}
