// The script's web browser on a local page: navigation, the document read,
// clicked and filled, and the events that report the loading.
#include "ScriptFixture.h"

namespace {

using WebBrowser = scriptfuncs::ScriptFixture;

const QByteArray kPage = "<html><head><title>Orders</title></head><body>"
                         "<p>one</p><p>two words</p>"
                         "<input id='agree' type='checkbox'><input name='q' value='old'>"
                         "<textarea id='note'></textarea><div id='box' class='wide'>x</div>"
                         "<button onclick=\"document.getElementById('box').className='clicked'\">Go</button>"
                         "</body></html>";

TEST_F(WebBrowser, ReadsClicksAndFillsALocalPage)
{
    writeFile(QStringLiteral("page.html"), kPage);
    EXPECT_EQ(run(QStringLiteral(
                      "b := TWebBrowser.Create(nil); b.OnDownloadBegin := 'Began';\n"
                      "b.Navigate(%1);\n"
                      "Write(b.GetAllInnerText('p'), '|', b.GetAllInnerText('h1'), '|', b.LocationName, '|', b.ReadyState, '|');\n"
                      "Write(b.GetElementById('box', 'class'), '|', b.GetElementById('nothing', 'class'), '|');\n"
                      "Write(b.ClickElement('button', 'Go'), b.ClickElement('button', 'go'), ' ', b.GetElementById('box', 'className'), '|');\n"
                      "Write(b.FillElementByID('agree', 'YES'), b.GetElementById('agree', 'checked'), ' ');\n"
                      "Write(b.FillElementByID('agree', 'no'), b.GetElementById('agree', 'checked'), ' ');\n"
                      "Write(b.FillElementByName('q', 'new'), b.FillElementByID('note', 'text'), b.GetElementById('note', 'value'), ' ');\n"
                      "Write(b.FillElementByID('box', 'v'), b.FillElementByName('none', 'v'), '|', Pos('<p>one</p>', b.GetHTMLBody) > 0);\n"
                      "b.Free;")
                      .arg(quoted(path(QStringLiteral("page.html")))),
                  QStringLiteral("var b: TWebBrowser; starts: Integer;\n"
                                 "procedure Began(Sender: TObject); begin starts := starts + 1; end;")),
              QStringLiteral("one\r\ntwo words||Orders|4|wide||TRUEFALSE clicked|TRUEtrue TRUEfalse TRUETRUEtext FALSEFALSE|TRUE"));
}

TEST_F(WebBrowser, LoadingFiresItsEvents)
{
    writeFile(QStringLiteral("page.html"), kPage);
    EXPECT_EQ(run(QStringLiteral("b := TWebBrowser.Create(nil); b.OnDownloadBegin := 'Began'; b.OnProgressChange := 'Progress';\n"
                                 "b.Navigate(%1); b.GetHTMLBody; Write(starts > 0, ' ', last); b.Free;")
                      .arg(quoted(path(QStringLiteral("page.html")))),
                  QStringLiteral("var b: TWebBrowser; starts, last: Integer;\n"
                                 "procedure Began(Sender: TObject); begin starts := starts + 1; end;\n"
                                 "procedure Progress(Sender: TObject; P, M: Integer); begin last := P; end;")),
              QStringLiteral("TRUE 100"));
}

} // namespace
