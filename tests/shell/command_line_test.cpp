/*
 * Runs parseCommandLine over a table of argument lists and compares the quality and fullscreen
 * values it returns.
 */
#include <gtest/gtest.h>

#include "shell/shell.h"

namespace {

// Quality is 0 for low, 1 when no switch matches and 2 for high.
struct SwitchCase {
  std::vector<std::u16string> arguments;
  int quality;
  bool fullscreen;
};

class CommandLine : public testing::TestWithParam<SwitchCase> {};

TEST_P(CommandLine, ReadsExactSwitchesWithLaterOnesWinning) {
  const StartOptions options = parseCommandLine(GetParam().arguments);
  EXPECT_EQ(options.quality, GetParam().quality);
  EXPECT_EQ(options.fullscreen, GetParam().fullscreen);
}

// Other letter case, a trailing space, a single dash or an added value leaves the defaults of 1
// and false. An unknown argument such as extra does not stop the switches after it.
INSTANTIATE_TEST_SUITE_P(
    Switches, CommandLine,
    testing::Values(SwitchCase{{}, 1, false}, SwitchCase{{u"--quality=low"}, 0, false},
                    SwitchCase{{u"--quality=low", u"--quality=high"}, 2, false},
                    SwitchCase{{u"--quality=high", u"--quality=low"}, 0, false},
                    SwitchCase{{u"--QUALITY=LOW"}, 1, false}, SwitchCase{{u"--quality=medium"}, 1, false},
                    SwitchCase{{u"--quality=low "}, 1, false}, SwitchCase{{u"-fullscreen", u"--fullscreen=1"}, 1, false},
                    SwitchCase{{u"--fullscreen", u"extra", u"--quality=high"}, 2, true}));

}  // namespace
