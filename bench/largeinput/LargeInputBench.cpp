// Inputs far larger than usual must cost time in proportion to their size.
// Each case runs at n and at 2n and prints the ratio of the two times: near 2
// is linear, near 4 quadratic.
//   forms.xml with n edits on one form (every name checked against the others)
//   settings.ini with n keys, read and each key looked up
//   a memo given one line of n characters without blanks
//   a memo's Lines.Add of one line of n characters, after a few short lines
//
//   bench_largeinput [n-controls] [n-keys] [n-chars]
#include "forms/FormLoader.h"
#include "forms/FormsXml.h"
#include "forms/TAForm.h"
#include "platform/rtl/IniFile.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Memo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

using namespace zentra;

namespace {

double millis(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(const char* what, int n, const std::function<void(int)>& work)
{
    const double once = millis([&] { work(n); });
    const double twice = millis([&] { work(2 * n); });
    std::printf("%-34s n=%-8d %9.1f ms   2n: %9.1f ms   ratio %.2f\n", what, n, once, twice, twice / once);
}

void loadForms(int controls)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<main><frmMain Caption=\"Big\"/><frmBig Caption=\"B\">";
    for (int i = 0; i < controls; ++i)
        xml += QStringLiteral("<TdbEdit Name=\"edit%1\" Left=\"8\" Top=\"%2\" Width=\"80\" Height=\"21\"/>")
                   .arg(i)
                   .arg(8 + (i % 500) * 2)
                   .toUtf8();
    xml += "</frmBig></main>\n";
    vcl::TComponent owner(nullptr);
    auto* host = new forms::TAForm(&owner);
    forms::LoadOptions options;
    options.projectFormOwner = &owner;
    const forms::FormsXmlResult file = forms::parseFormsXml(xml, QStringLiteral("forms.xml"));
    forms::LoadForms(host, file.forms, options);
}

void readSettings(int keys)
{
    std::string text = "[Grids]\n";
    for (int i = 0; i < keys; ++i)
        text += "frmBig.grid" + std::to_string(i) + "=" + std::to_string(i % 300) + "\n";
    rtl::IniFile ini;
    ini.parse(text);
    long long sum = 0;
    for (int i = 0; i < keys; ++i)
        sum += ini.readInteger("grids", "FRMBIG.GRID" + std::to_string(i), 0);
    if (sum < 0)
        std::abort();
}

void fillMemo(int chars)
{
    vcl::TComponent owner(nullptr);
    auto* memo = new vcl::TMemo(&owner);
    memo->SetText(QString(chars, QLatin1Char('x')));
    QApplication::processEvents();
}

void addMemoLine(int chars)
{
    vcl::TComponent owner(nullptr);
    auto* memo = new vcl::TMemo(&owner);
    memo->Widget()->show();
    for (int i = 0; i < 10; ++i)
        memo->Lines()->Add(u"short line");
    memo->Lines()->Add(std::u16string(static_cast<size_t>(chars), u'x'));
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vcl::setHeadless(true);
    const int controls = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int keys = argc > 2 ? std::atoi(argv[2]) : 50000;
    const int chars = argc > 3 ? std::atoi(argv[3]) : 200000;
    report("forms.xml, edits on one form", controls, loadForms);
    report("settings.ini, keys read", keys, readSettings);
    report("memo, one line without blanks", chars, fillMemo);
    report("memo, Lines.Add of one long line", chars, addMemoLine);
    return 0;
}
