// The host's default handlers as the script sees them: the event's values in
// their documented form (shift state and mouse button as flags, the form's
// action text), and what the procedure changes going back into the event.
#include "app/HostEvents.h"

#include "actions/ActionHost.h"
#include "app/state/AppState.h"
#include "controls/PageControls.h"
#include "controls/TdbButton.h"
#include "controls/TdbEdit.h"
#include "forms/TAForm.h"
#include "platform/vcl/Types.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using zentra::forms::EventRoute;

// Records each call and lets the test play the procedure's part.
struct RecordingScript : zentra::ScriptCalls {
    QString called;
    QVariantList received;
    std::function<void(QVariantList&)> procedure;
    bool fails = false; // the procedure ends in a script error

    bool hasRoutine(const QString&) const override { return true; }
    bool lastCallFailed() const override { return fails; }
    QVariant callFunction(const QString& name, QVariantList& args) override
    {
        called = name;
        received = args;
        if (procedure)
            procedure(args);
        return {};
    }
};

struct Events : ::testing::Test {
    RecordingScript script;
    zentra::actions::ActionHost actions{[] { return QList<zentra::forms::TAForm*>{}; }};
    zentra::HostEvents host{actions};
    zentra::forms::TAForm form{nullptr};
    zentra::controls::TdbEdit* edit = new zentra::controls::TdbEdit(&form);

    void SetUp() override { zentra::appState().script = &script; }
    void TearDown() override { zentra::appState().script = nullptr; }

    // The values the procedure received after the sender.
    QVariantList valuesSeen() const { return script.received.mid(1); }
};

unsigned shift(std::initializer_list<vcl::TShiftStateElement> elements)
{
    unsigned mask = 0;
    for (auto e : elements)
        mask |= 1u << e;
    return mask;
}

struct ShapeCase {
    const char* handler;
    const char* member;
    QVariantList eventArgs;
    QVariantList seen;
};

TEST_F(Events, ProcedureSeesShiftAndButtonsAsFlagsInOrder)
{
    const ShapeCase cases[] = {
        {"OnDefaultKeyDown", "dbOnKeyDown", {65, shift({vcl::ssCtrl})}, {65, false, false, true}},
        {"OnDefaultKeyUp", "dbOnKeyUp", {40, shift({vcl::ssShift, vcl::ssAlt})}, {40, true, true, false}},
        {"OnDefaultMouseDown", "dbOnMouseDown", {int(vcl::mbRight), shift({vcl::ssShift}), 3, 4},
         {false, true, false, true, false, false, 3, 4}},
        {"OnDefaultMouseUp", "dbOnMouseUp", {int(vcl::mbMiddle), 0u, 7, 8}, {false, false, true, false, false, false, 7, 8}},
        {"OnDefaultMouseMove", "dbOnMouseMove", {shift({vcl::ssAlt}), 5, 6}, {false, true, false, 5, 6}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.handler);
        const QString member = QString::fromLatin1(c.member);
        const vcl::PropertyInfo* prop = edit->classInfo().findProperty(member);
        ASSERT_TRUE(prop && prop->set);
        prop->set(edit, QStringLiteral("Proc_") + member);
        QVariantList args = c.eventArgs;
        host.dispatch(edit, EventRoute{QString::fromLatin1(c.handler), member}, args);
        EXPECT_EQ(script.called, QStringLiteral("Proc_") + member);
        EXPECT_EQ(script.received.value(0).value<QObject*>(), edit);
        ASSERT_EQ(valuesSeen().size(), c.seen.size());
        for (int i = 0; i < c.seen.size(); ++i)
            EXPECT_EQ(valuesSeen()[i].toString(), c.seen[i].toString()) << "value " << i;
    }
}

TEST_F(Events, KeyDownTakesBackTheKeyTheProcedureSet)
{
    edit->SetdbOnKeyDown(QStringLiteral("KeyDown"));
    script.procedure = [](QVariantList& args) { args[1] = 0; };
    QVariantList args{13, 0u};
    host.dispatch(edit, EventRoute{QStringLiteral("OnDefaultKeyDown"), QStringLiteral("dbOnKeyDown")}, args);
    EXPECT_EQ(args[0].toInt(), 0);
}

TEST_F(Events, NumbersOnlyEditRefusesLettersBeforeTheProcedureSeesThem)
{
    edit->SetdbOnKeyPress(QStringLiteral("KeyPress"));
    edit->SetNumbersOnly(true);
    const std::pair<QString, QChar> keys[] = {{"5", u'5'}, {"-", u'-'}, {",", u','}, {"a", QChar()}, {"\b", u'\b'}};
    for (const auto& [typed, seen] : keys) {
        QVariantList args{typed};
        host.dispatch(edit, EventRoute{QStringLiteral("OnDefaultKeyPress"), QStringLiteral("dbOnKeyPress")}, args);
        EXPECT_EQ(valuesSeen().value(0).toChar(), seen) << typed.toStdString();
        EXPECT_EQ(args[0].toString(), QString(seen)) << typed.toStdString();
    }
}

TEST_F(Events, KeyPressTakesTheFirstCharacterOfAChangedKeyAndEmptyAsCharacterZero)
{
    edit->SetdbOnKeyPress(QStringLiteral("KeyPress"));
    const std::pair<QString, QString> returned[] = {{"a", "a"}, {"XY", "X"}, {"", QString(QChar())}};
    for (const auto& [text, key] : returned) {
        script.procedure = [text = text](QVariantList& args) { args[1] = text; };
        QVariantList args{QStringLiteral("a")};
        host.dispatch(edit, EventRoute{QStringLiteral("OnDefaultKeyPress"), QStringLiteral("dbOnKeyPress")}, args);
        EXPECT_EQ(args[0].toString(), key) << text.toStdString();
    }
}

TEST_F(Events, PageChangeRefusedByTheProcedureStaysRefused)
{
    auto* pages = new zentra::controls::TdbPageControl(&form);
    pages->SetdbOnChanging(QStringLiteral("Changing"));
    for (bool allow : {false, true}) {
        script.procedure = [allow](QVariantList& args) { args[1] = allow; };
        QVariantList args{true};
        host.dispatch(pages, EventRoute{QStringLiteral("OnDefaultChanging"), QStringLiteral("dbOnChanging")}, args);
        EXPECT_EQ(args[0].toBool(), allow);
    }
}

TEST_F(Events, FormShowAndCloseHandTheFormsActionText)
{
    form.SetdbAction(QStringLiteral("Start"));
    for (const char* handler : {"OnDefaultShow", "OnDefaultClose"}) {
        SCOPED_TRACE(handler);
        const QString member = QString::fromLatin1(handler).replace(QLatin1String("OnDefault"), QLatin1String("dbOn"));
        form.classInfo().findProperty(member)->set(&form, QStringLiteral("FormEvent"));
        QVariantList args{int(vcl::caHide)};
        script.procedure = [](QVariantList& args) { args[1] = QStringLiteral("changed"); };
        host.dispatch(&form, EventRoute{QString::fromLatin1(handler), member}, args);
        EXPECT_EQ(valuesSeen(), QVariantList{QStringLiteral("Start")});
        EXPECT_EQ(args.value(0).toInt(), int(vcl::caHide)) << "the close cannot be changed by the script";
    }
}

TEST_F(Events, EmptyMemberCallsNothing)
{
    QVariantList args{65, 0u};
    host.dispatch(edit, EventRoute{QStringLiteral("OnDefaultKeyDown"), QStringLiteral("dbOnKeyDown")}, args);
    EXPECT_TRUE(script.called.isEmpty());
    EXPECT_EQ(args[0].toInt(), 65);
}

// A procedure that fails ends the handler: nothing it set goes back into
// the event and the control's own reaction (here the incremental search
// clicking the search button) does not run.
TEST_F(Events, FailedProcedureSkipsWriteBackAndFollowUp)
{
    auto* search = new zentra::controls::TdbButton(&form);
    search->SetName(QStringLiteral("btnFind"));
    search->SetdbActionType(zentra::controls::adbSearch);
    int searches = 0;
    search->OnClick = [&searches](vcl::TComponent*) { ++searches; };
    edit->SetdbIncremSearch(QStringLiteral("btnFind"));
    edit->SetdbOnChange(QStringLiteral("Changed"));
    edit->SetdbOnKeyDown(QStringLiteral("KeyDown"));
    script.procedure = [](QVariantList& args) {
        if (args.size() > 1)
            args[1] = 0;
    };

    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing procedure" : "working procedure");
        script.fails = fails;
        searches = 0;
        QVariantList none;
        host.dispatch(edit, EventRoute{QStringLiteral("OnEditChange"), QStringLiteral("dbOnChange")}, none);
        EXPECT_EQ(searches, fails ? 0 : 1);

        QVariantList key{13, 0u};
        host.dispatch(edit, EventRoute{QStringLiteral("OnDefaultKeyDown"), QStringLiteral("dbOnKeyDown")}, key);
        EXPECT_EQ(key[0].toInt(), fails ? 13 : 0);
    }
}

} // namespace
