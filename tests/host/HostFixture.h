#pragma once
// A project folder, a settings folder and a per-user config folder of their
// own for each test, with message boxes recorded (and answered) instead of shown.
#include "TempConfigHome.h"
#include "app/state/AppState.h"
#include "lang/uLang.h"
#include "platform/rtl/IniFile.h"
#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "zentra-test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
}

class HostFixture : public ::testing::Test {
protected:
    // Before any widget member of a derived fixture is made.
    HostFixture() { ensureApplication(); }

    void SetUp() override
    {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS"); // keep secrets in the temporary store
        zentra::FillLangTexts(false);
        auto& state = zentra::appState();
        state = zentra::AppState{};
        state.projectFolder = project.path() + "/";
        state.settingsFolder = state.projectFolder;
        state.executableName = QStringLiteral("app.exe");
        vcl::setMessageInterceptor([this](const vcl::MessageRequest& request) {
            boxes.push_back(request);
            return answer ? *answer : request.defaultResult;
        });
    }
    void TearDown() override { vcl::setMessageInterceptor({}); }

    QString settingsFile() const { return zentra::appState().settingsFolder + "settings.ini"; }
    rtl::IniFile settings() const
    {
        rtl::IniFile ini;
        ini.load(settingsFile().toStdString());
        return ini;
    }
    void writeSettings(const char* text) const
    {
        rtl::IniFile ini;
        ini.parse(text);
        ASSERT_TRUE(ini.save(settingsFile().toStdString()));
    }

    TempConfigHome home;
    QTemporaryDir project;
    std::vector<vcl::MessageRequest> boxes;
    std::optional<vcl::MsgResult> answer;
};
