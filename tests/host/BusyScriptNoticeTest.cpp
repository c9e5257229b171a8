// A script that keeps the program busy brings up a notice through which the
// user stops it; the script ends with its error and the program goes on.
#include "HostFixture.h"
#include "app/BusyScriptNotice.h"
#include "app/ScriptWatchdog.h"
#include "platform/pascal/Engine.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace std::chrono_literals;

const char16_t* const kScript = u"procedure Spin;\nvar i: Integer;\nbegin\n  while True do\n    i := i + 1;\nend;\n\n"
                                u"procedure SpinUntilNoticed;\nbegin\n  while not NoticeShown do ;\nend;\n\n"
                                u"function Twice(N: Integer): Integer;\nbegin\n  Result := 2 * N;\nend;\n\n"
                                u"begin\nend.";

class BusyScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        engine.addMethod(u"function NoticeShown: Boolean",
                         [this](pascal::CallContext&) { return pascal::Value::boolean(notice.notice() != nullptr); });
        engine.lines() = kScript;
        ASSERT_TRUE(engine.compile()) << engine.errorMsg();
        engine.execute();
    }
    // Runs `action` with the notice once it is shown; the timer fires in the
    // events the notice processes while the script runs.
    void whenShown(std::function<void(QDialog*)> action)
    {
        watcher.setInterval(20);
        QObject::connect(&watcher, &QTimer::timeout, [this, action] {
            if (QDialog* shown = notice.notice()) {
                watcher.stop();
                action(shown);
            }
        });
        watcher.start();
    }

    pascal::Engine engine;
    zentra::ScriptWatchdog pulses;
    zentra::BusyScriptNotice notice{200ms};
    QTimer watcher;
};

struct StopWay {
    const char* name;
    void (*stop)(QDialog* notice);
};

class BusyScriptStop : public BusyScript, public ::testing::WithParamInterface<StopWay> {};

TEST_P(BusyScriptStop, EndsTheScriptWithItsErrorAndTheProgramGoesOn)
{
    bool stopped = false;
    whenShown([&](QDialog* shown) {
        stopped = true;
        GetParam().stop(shown);
    });
    try {
        engine.callFunction(u"Spin", {});
        ADD_FAILURE() << "the endless loop returned";
    } catch (const pascal::RuntimeError& e) {
        EXPECT_STREQ(e.what(), "The script was stopped");
        EXPECT_EQ(e.pos.line, 5) << "the loop's line";
    }
    EXPECT_TRUE(stopped) << "the notice was never shown";
    EXPECT_TRUE(QTest::qWaitFor([&] { return notice.notice() == nullptr; }, 2000)) << "the notice stayed";
    EXPECT_EQ(pascal::toInt(engine.callFunction(u"Twice", {pascal::Value::integer(21)})), 42);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BusyScriptStop,
    ::testing::Values(StopWay{"Escape", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
                      StopWay{"Button",
                              [](QDialog* d) {
                                  auto* button = d->findChild<QPushButton*>(QStringLiteral("StopScript"));
                                  ASSERT_NE(button, nullptr);
                                  QTest::mouseClick(button, Qt::LeftButton);
                              }},
                      StopWay{"Close", [](QDialog* d) { d->close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusyScript, NoticeGoesWhenTheScriptEndsByItself)
{
    EXPECT_NO_THROW(engine.callFunction(u"SpinUntilNoticed", {}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return notice.notice() == nullptr; }, 2000)) << "the notice stayed";
}

} // namespace
