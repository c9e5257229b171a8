// Operating-system and user-interface functions as scripts call them.
#include "ScriptFixture.h"

#include "lang/uLang.h"

#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "script/ScriptBridge.h"
#include "script/functions/ScriptFunctions.h"

#include <QToolTip>
#include <QWidget>
#include "scriptlib/ScriptLibTestApp.h"

namespace {

using SystemFunctions = scriptfuncs::ScriptFixture;

TEST_F(SystemFunctions, FactsOfTheSession)
{
    qputenv("ZENTRA_SCRIPT_VALUE", "forty two");
    qunsetenv("ZENTRA_SCRIPT_UNSET");
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"GetEnvironmentVariable('ZENTRA_SCRIPT_VALUE')", "forty two"},
        {"'[' + GetEnvironmentVariable('ZENTRA_SCRIPT_UNSET') + ']'", "[]"},
        {"GetUserName <> ''", "TRUE"},
        {"GetComputerName <> ''", "TRUE"},
        {"(ParamCount >= 0) and (ParamStr(0) <> '')", "TRUE"},
        {"'[' + ParamStr(99) + ']'", "[]"},
        {"ChangeKeyboardLayout(9)", "FALSE"},
        {"'[' + GetHardDiskSerial('Q') + ']'", "[]"},
        {"KillTask('no-such-program-zentra.exe')", "0"},
        {"FindWindow('0', 'no window has this title')", "0"},
        {"PlaySound('/no/such/sound.wav')", "FALSE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(QStringLiteral("Write(%1);").arg(QString::fromLatin1(c.expression))), QString::fromLatin1(c.expected))
            << c.expression;
}

TEST_F(SystemFunctions, VarParametersAndTheClipboard)
{
    EXPECT_EQ(run(QStringLiteral("x := -12345; y := -12345; GetCursorPos(x, y); Write((x <> -12345) and (y <> -12345));"),
                  QStringLiteral("var x, y: Integer;")),
              QStringLiteral("TRUE"));
    EXPECT_EQ(run(QStringLiteral("ClipboardSet('copied text'); Write(ClipboardGet);")), QStringLiteral("copied text"));
    EXPECT_EQ(run(QStringLiteral("t := GetTickCount; Sleep(2); Write(GetTickCount >= t);"), QStringLiteral("var t: Cardinal;")),
              QStringLiteral("TRUE"));
}

TEST_F(SystemFunctions, MessageBoxesAnswerWithButtonCodes)
{
    boxAnswer = vcl::MsgResult::Yes;
    EXPECT_EQ(run(QStringLiteral("Write(MessageBox('Go on?', 'Question', 4 + 32));")), QStringLiteral("6"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Go on?"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Question"));
    EXPECT_EQ(boxes[0].buttons, vcl::MsgButtons::YesNo);

    // Left alone, the box closes itself and answers IDTIMEOUT.
    vcl::setMessageInterceptor({});
    EXPECT_EQ(run(QStringLiteral("Write(MessageDlgTimeOut('Wait', 'Timed', 0, 50));")), QStringLiteral("32000"));
}

TEST_F(SystemFunctions, AddressesAndFilesGoToTheDesktop)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    EXPECT_EQ(run(QStringLiteral("Write(OpenURL('https://example.org/page?a=1'), ' ', OpenFile(%1));")
                      .arg(quoted(path(QStringLiteral("report.pdf"))))),
              QStringLiteral("0 0"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0], QUrl(QStringLiteral("https://example.org/page?a=1")));
    EXPECT_EQ(catcher.urls[1], QUrl::fromLocalFile(path(QStringLiteral("report.pdf"))));
}

TEST_F(SystemFunctions, WindowsOfTheApplicationAreFoundByTitle)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Zentra probe window"));
    window.show();
    EXPECT_EQ(run(QStringLiteral("h := FindWindow('0', 'Zentra probe window');"
                                 "Write(h <> 0, ' ', h = FindWindow('', 'zentra PROBE window'), ' ',"
                                 "SetWindowPos(h, 0, 10, 20, 300, 200, 0));"),
                  QStringLiteral("var h: Integer;")),
              QStringLiteral("TRUE TRUE TRUE"));
    EXPECT_EQ(window.size(), QSize(300, 200));
}

// ShowHint reaches the widget of a control the script knows by name.
TEST(ShowHint, PointsAtTheScriptsControl)
{
    scriptfuncs::ensureApplication();
    pascal::Engine engine;
    zentra::ScriptBridge bridge(engine, {});
    vcl::TForm form(nullptr);
    form.SetName(QStringLiteral("Form1"));
    auto* edit = new vcl::TEdit(&form);
    edit->SetParent(&form);
    edit->SetName(QStringLiteral("Edit1"));
    form.Show();
    bridge.registerComponentModel();
    zentra::registerScriptFunctions(engine, bridge);
    bridge.addForm(&form);
    engine.lines() = u"begin ShowHint(Edit1, 'Fill this in'); end.";
    ASSERT_TRUE(engine.compile()) << engine.errorMsg();
    engine.execute();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Fill this in"));
}

TEST_F(SystemFunctions, TranslateReplacesARuntimeText)
{
    const QString before = zentra::GetFieldByName(QStringLiteral("Please_select_record_in_grid"));
    run(QStringLiteral("Translate('Please_select_record_in_grid', 'Pick a row first');"));
    EXPECT_EQ(zentra::Lang().Please_select_record_in_grid, QStringLiteral("Pick a row first"));
    zentra::SetFieldByName(QStringLiteral("Please_select_record_in_grid"), before);
}

TEST_F(SystemFunctions, ChartPreviewWithoutAChartIsAScriptError)
{
    EXPECT_EQ(run(QStringLiteral("try ChartPreview(nil, nil); except Write('caught'); end;")), QStringLiteral("caught"));
}

using RegExp = scriptfuncs::ScriptFixture;

const QString kLoop = QStringLiteral(
    "r := TRegExp.Create(P); r.InputString := S;\n"
    "ok := r.Exec;\n"
    "while ok do begin Write('[', r.Match.CommaText, ']'); ok := r.ExecNext; end;\n"
    "Write(r.Match.Count); r.Free;");

TEST_F(RegExp, MatchesOneAtATimeWithTheirGroups)
{
    const struct {
        const char* pattern;
        const char* input;
        const char* expected;
    } cases[] = {
        {"(\\d+)-(\\d+)", "a 1-2 b 30-40", "[1-2,1,2][30-40,30,40]3"},
        {"\\d+", "no digits", "0"},
        {"[a-z]+", "ab 12 cd", "[ab][cd]1"},
        {"(x)?(y)", "y", "[y,,y]3"},
        {"^a.c$", "a\nc", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(QStringLiteral("P := %1; S := %2;\n").arg(quoted(QString::fromLatin1(c.pattern)))
                          .arg(quoted(QString::fromLatin1(c.input)).replace(QLatin1String("\n"), QLatin1String("'#10'")))
                          + kLoop,
                      QStringLiteral("var r: TRegExp; ok: Boolean; P, S: string;")),
                  QString::fromLatin1(c.expected))
            << c.pattern;
}

TEST_F(RegExp, ExecRestartsOnNewInputAndBadPatternsRaise)
{
    EXPECT_EQ(run(QStringLiteral("r := TRegExp.Create('b+'); r.InputString := 'abba';\n"
                                 "r.Exec; r.InputString := 'bbb b'; Write(r.ExecNext, ' ', r.InputString, ' ');\n"
                                 "r.Exec; Write(r.Match[0], ' ', r.ExecNext, ' ', r.Match[0], ' ', r.ExecNext);\n"
                                 "m := r.Match; r.Free; Write(' ', m[0]);\n"
                                 "try TRegExp.Create('(unclosed'); except Write(' caught'); end;"),
                  QStringLiteral("var r: TRegExp; m: TStringList;")),
              QStringLiteral("FALSE bbb b bbb TRUE b FALSE b caught"));
}

} // namespace
