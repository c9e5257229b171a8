#pragma once
// A small project for the actions: the tables and forms of this folder, built
// by the real loader, a fresh database (SQLite, or the test MariaDB server
// when built for it), an action engine answering the button clicks, message
// boxes recorded and answered, and a script stand-in that records its calls.
#include "actions/ActionHost.h"
#include "app/HostFormServices.h"
#include "app/state/AppState.h"
#include "controls/TdbButton.h"
#include "forms/FormEventSink.h"
#include "forms/TAForm.h"
#include "platform/vcl/Dialogs.h"
#include "sql/Connection.h"
#include "support/ProjectDatabase.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <memory>
#include <vector>

// Readable test failures for texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace zentra::actions::testing {

// Records every script call; a procedure named in `cancel` sets its var
// argument, one named in `failing` ends as a script error would.
class RecordingScript : public ScriptCalls {
public:
    bool hasRoutine(const QString& name) const override { return !name.isEmpty(); }
    QVariant callFunction(const QString& name, QVariantList& args) override;
    bool lastCallFailed() const override { return lastFailed; }

    QStringList calls;
    QStringList cancel;
    // Procedures that end in a script error.
    QStringList failing;
    bool lastFailed = false;
    std::map<QString, std::function<void()>> bodies;
};

class ActionSink : public forms::FormEventSink {
public:
    explicit ActionSink(ActionHost*& host) : host_(host) {}

protected:
    void buttonClick(controls::TdbButton* button) override { host_->OnButtonClick(button); }
    void callScript(vcl::TComponent*, const forms::EventRoute&, QVariantList&) override {}

private:
    ActionHost*& host_;
};

enum class Engine { SQLite, MySQL };

// Each test runs on both engines; name the instantiation with EngineName.
class ActionsTest : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    bool mysql() const { return GetParam() == Engine::MySQL; }

    forms::TAForm* form(const QString& name) const;
    template <class T>
    T* control(const QString& formName, const QString& name) const
    {
        auto* found = dynamic_cast<T*>(form(formName)->FindComponent(name));
        EXPECT_NE(found, nullptr) << formName.toStdString() << "." << name.toStdString();
        return found;
    }
    void click(const QString& formName, const QString& button);
    // Runs `body` once `formName` is shown (modally) by the next action; the
    // form is closed afterwards when the body left it open.
    void whenShown(const QString& formName, std::function<void()> body);

    sql::Connection& db() const;
    // The rows of a query, each row's columns joined by "|" (NULL as "NULL").
    QStringList rows(const QString& sqlText) const;
    int count(const QString& table) const;
    qint64 insert(const QString& sqlText) const;

    // Texts of the message boxes shown so far.
    QStringList boxTexts() const;

    QTemporaryDir dir;
    std::vector<vcl::MessageRequest> boxes;
    vcl::MsgResult answer = vcl::MsgResult::Yes;
    RecordingScript script;
    ActionHost* host = nullptr;
    std::unique_ptr<ActionHost> engine;
    ActionSink sink{host};
    std::unique_ptr<vcl::TComponent> owner;
    QList<forms::TAForm*> forms;
    HostFormServices services{forms};
    testsupport::ProjectDatabase database;
};

std::string EngineName(const ::testing::TestParamInfo<Engine>& info);
inline void PrintTo(Engine engine, std::ostream* os)
{
    *os << (engine == Engine::MySQL ? "MySQL" : "SQLite");
}

#define ZENTRA_ON_BOTH_ENGINES(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(Engine::SQLite, Engine::MySQL), EngineName)

} // namespace zentra::actions::testing
