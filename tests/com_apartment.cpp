// Windows test programs run inside a single-threaded COM apartment, as the game does from its
// entry point: Direct2D, DirectWrite and WIC are created through COM.

#include <gtest/gtest.h>

#include <objbase.h>

namespace {

class ComApartment : public testing::Environment {
 public:
  void SetUp() override { ASSERT_GE(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), 0); }
  void TearDown() override { CoUninitialize(); }
};

const testing::Environment* const apartment = testing::AddGlobalTestEnvironment(new ComApartment);

}  // namespace
