// Message boxes of a headless run: the text goes to standard error.
#include "platform/system/message_box.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/headless_platform.h"

namespace {

TEST_F(HeadlessPlatform, MessagesGoToStandardError) {
    ::testing::internal::CaptureStderr();
    ShowMessageBox("Falsche Version der Fmod-API!", "ERROR", MessageIcon::Warning);
    const std::string text = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find("Falsche Version der Fmod-API!"), std::string::npos) << text;
}

}  // namespace
