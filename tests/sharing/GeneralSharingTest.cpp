/*
 * Tests how GeneralSharing builds a share request, from the operation called down to what the
 * fixture's recording service receives. A saved shot at the fixture's path decides whether a
 * picture goes along, and the log tells which branch ran. Tests of the defaults build a plain
 * Engine of their own, because the fixture's engine already has a context installed. The closing
 * tests take ScreenshotHandler and Notification alone, as the sharing component depends on their
 * subscribe, raise and unsubscribe behaviour.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "sharing/GeneralSharing.h"
#include "sharing/ScreenshotHandler.h"
#include "sharing/SharingFixture.h"

namespace velorun {
namespace {

using test::SharingFixture;

class GeneralSharingTest : public SharingFixture {
  protected:
    // The handler goes on first, so it is already there when GeneralSharing is added; the follow
    // test expects one subscription right after this call.
    GeneralSharing& addSharing() {
        GameObject& o = world().createObject("Sharing");
        handler_ = &o.addComponent<ScreenshotHandler>();
        return o.addComponent<GeneralSharing>();
    }
    // The fixture's setup removes the data folder, so it has to be created before the stream can
    // open a file in it. The content is no real image: these tests look only at the file's path
    // and presence.
    void saveAFile() {
        std::filesystem::create_directories(dataDir_);
        std::ofstream(shotPath()) << "jpeg";
    }
    ScreenshotHandler* handler_ = nullptr;
};

TEST_F(GeneralSharingTest, BothOperationsSendTheSameRequestWithTheirOwnSubject) {
    struct Case {
        const char* operation;
        const char* subject;
        bool logsMediaShare;
    };
    // The subjects differ by one trailing space, two for the first and one for the second. Both
    // operations attach the saved file, even the one named for text.
    const Case cases[] = {
        {"OnShareTextWithImage", "Playing Velorun  ", true},
        {"OnShareSimpleText", "Playing Velorun ", false},
    };
    GeneralSharing& sharing = addSharing();
    saveAFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // A fresh capture for each case keeps the "Media Share" line of the first from being found
        // in the second, where it must be absent.
        Log::Capture log;
        ASSERT_TRUE(sharing.runOperation(c.operation));
        const ShareRequest& r = recorder_->last();
        EXPECT_EQ(r.action, "android.intent.action.SEND");
        EXPECT_EQ(r.mimeType, "image/*");
        EXPECT_EQ(r.subject, c.subject);
        EXPECT_EQ(r.title, "Playing Velorun ");
        EXPECT_EQ(r.text, "I'm playing Velorun from @Brintoq");
        // An assertion that stops the test, because the next line dereferences the optional.
        ASSERT_TRUE(r.stream.has_value());
        EXPECT_EQ(*r.stream, shotPath());
        EXPECT_EQ(log.contains(Log::Level::Info, "Media Share"), c.logsMediaShare);
        EXPECT_TRUE(log.contains(Log::Level::Info, "File exist : true"));
    }
    EXPECT_EQ(recorder_->requests().size(), 2u);
}

// No file is saved here, so the stream stays empty while the text still goes out. A missing
// picture is logged as information and not as an error.
TEST_F(GeneralSharingTest, WithoutASavedFileOnlyTheTextIsShared) {
    GeneralSharing& sharing = addSharing();
    Log::Capture log;
    sharing.OnShareTextWithImage();
    ASSERT_EQ(recorder_->requests().size(), 1u);
    EXPECT_FALSE(recorder_->last().stream.has_value());
    EXPECT_EQ(recorder_->last().text, "I'm playing Velorun from @Brintoq");
    EXPECT_TRUE(log.contains(Log::Level::Info, "File exist : false"));
    EXPECT_EQ(log.errorCount(), 0u);
}

// The subscriber count shows the link directly: 1 after adding, 0 when disabled, and 1 again, not
// 2, when enabled once more.
TEST_F(GeneralSharingTest, FollowsTheScreenshotHandlerWhileEnabled) {
    GeneralSharing& sharing = addSharing();
    EXPECT_EQ(handler_->ScreenshotFinishedSaving.size(), 1u);
    sharing.setEnabled(false);
    EXPECT_EQ(handler_->ScreenshotFinishedSaving.size(), 0u);
    sharing.setEnabled(true);
    EXPECT_EQ(handler_->ScreenshotFinishedSaving.size(), 1u);
}

TEST_F(GeneralSharingTest, OutlivingTheScreenshotHandlerIsHarmless) {
    GeneralSharing& sharing = addSharing();
    // From here on handler_ must not be used, as its component is being destroyed. Disabling then
    // has a subscription whose source is gone, and sharing must still send its one request.
    world().destroy(*handler_);
    step();
    sharing.setEnabled(false);
    sharing.setEnabled(true);  // nothing to follow any more
    sharing.OnShareSimpleText();
    EXPECT_EQ(recorder_->requests().size(), 1u);
}

TEST_F(GeneralSharingTest, WithoutAnInstalledServiceTheDesktopOneTells) {
    // This local engine never gets SharingContext::install, unlike engine_, so the request reaches
    // the fallback service and is visible only through its log lines.
    Engine engine;
    GameObject& o = engine.world().createObject("Sharing");
    GeneralSharing& sharing = o.addComponent<GeneralSharing>();
    Log::Capture log;
    sharing.OnShareSimpleText();
    EXPECT_TRUE(log.contains(Log::Level::Info, "no share service set up"));
    EXPECT_TRUE(log.contains(Log::Level::Info, "text only"));
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(GeneralSharingTest, WithoutAnInstalledContextTheCertificateGoesBesideTheProfile) {
    Engine engine;
    std::string error;
    std::filesystem::path profileDir = dataDir_ / "profile";
    engine.setPrefs(Prefs::open(profileDir / Prefs::profileFileName, error));
    ASSERT_EQ(error, "");
    // The path is derived from the profile file's folder: a profile in dataDir_/profile gives
    // dataDir_/profile/Shot.jpg. Keeping it under dataDir_ lets the fixture's teardown remove it.
    EXPECT_EQ(SharingContext::of(engine).certificatePath(), profileDir / "Shot.jpg");
}

TEST(ScreenshotHandlerTest, ReportsBackOneFrameLaterWhenAskedAndSavesNothing) {
    struct Case {
        const char* name;
        bool image;
        bool callback;
    };
    const Case cases[] = {{"screenshot, callback", false, true},
                          {"screenshot, quiet", false, false},
                          {"image, callback", true, true},
                          {"image, quiet", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        auto& handler = engine.world().createObject("Shots").addComponent<ScreenshotHandler>();
        int finished = 0;
        handler.ScreenshotFinishedSaving.subscribe([&] { ++finished; });
        if (c.image) {
            handler.SaveImage(Texture(4, 4), "Velorun", "Shot.jpg", c.callback);
        } else {
            handler.SaveScreenshot("Velorun", "Shot.jpg", c.callback);
        }
        // The callback must not run inside the save call itself. The count is checked after each
        // of two frames, so a late or a repeated report would fail as well.
        EXPECT_EQ(finished, 0);
        engine.step(0.02f);
        EXPECT_EQ(finished, c.callback ? 1 : 0);
        engine.step(0.02f);
        EXPECT_EQ(finished, c.callback ? 1 : 0);
        // The path stays empty for all four cases, including those that hand over an image.
        EXPECT_TRUE(handler.savedImagePath.empty());
    }
}

TEST(NotificationTest, HandlersComeAndGoByIdAndCopiesStartEmpty) {
    Notification<int> n;
    int sum = 0;
    // The weights tell the handlers apart: raise(1) adds 1 + 10 = 11, and once the first is
    // removed the next raise adds only 10, giving 21.
    const auto a = n.subscribe([&](int v) { sum += v; });
    const auto b = n.subscribe([&](int v) { sum += 10 * v; });
    n.raise(1);
    EXPECT_EQ(sum, 11);
    EXPECT_TRUE(n.unsubscribe(a));
    EXPECT_FALSE(n.unsubscribe(a));
    n.raise(1);
    EXPECT_EQ(sum, 21);
    Notification<int> copy = n;
    // The source still holds handler b at this point, as its successful removal at the end proves,
    // so the copy is empty because handlers aren't copied.
    EXPECT_TRUE(copy.empty());
    // A handler that removes itself while raised.
    Notification<> once;
    // The id is declared before the lambda, which captures it by reference and reads it only when
    // raised, after subscribe has returned and filled it in.
    Notification<>::Id self = 0;
    int calls = 0;
    self = once.subscribe([&] {
        ++calls;
        once.unsubscribe(self);
    });
    once.raise();
    once.raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(n.unsubscribe(b));
}

}  // namespace
}  // namespace velorun
