// docs/forms-xml.md lists, for forms and for every control class, the
// attributes the loader reads. This loads one form of each kind and one
// element of each class, records every attribute the loader asks for, and
// compares that with the names the page lists under the class's heading.
#include "LoaderFixture.h"

#include "forms/ControlClasses.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace zentra::forms::testing {

namespace {

using NameSets = QMap<QString, QSet<QString>>;

// Names in backticks on the attribute lines of each "### Heading" section:
// the first cell of a table row, and the "Shared:" and "Events:" lines.
NameSets documentedAttributes(const QString& markdown)
{
    NameSets sections;
    QString current;
    static const QRegularExpression quoted(QStringLiteral("`([A-Za-z0-9_]+)`"));
    for (const QString& line : markdown.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("### "))) {
            current = line.mid(4).trimmed();
            sections[current];
            continue;
        }
        if (line.startsWith(QLatin1Char('#'))) {
            current.clear();
            continue;
        }
        if (current.isEmpty())
            continue;
        QString names;
        if (line.startsWith(QLatin1String("| `")))
            names = line.section(QLatin1Char('|'), 1, 1);
        else if (line.startsWith(QLatin1String("Shared:")) || line.startsWith(QLatin1String("Events:")))
            names = line;
        for (const QRegularExpressionMatch& m : quoted.globalMatch(names))
            sections[current].insert(m.captured(1));
    }
    return sections;
}

QString listed(QSet<QString> names)
{
    QStringList sorted(names.begin(), names.end());
    sorted.sort(Qt::CaseInsensitive);
    return sorted.join(QLatin1String(", "));
}

} // namespace

TEST_F(Loader, TheFormsPageListsEveryAttributeTheLoaderReads)
{
    QFile page(QStringLiteral(ZENTRA_SOURCE_ROOT "/docs/forms-xml.md"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << "docs/forms-xml.md is missing";
    const NameSets documented = documentedAttributes(QString::fromUtf8(page.readAll()));

    const QStringList classes = controlClassElements();
    QByteArray controls;
    for (const QString& element : classes) {
        if (element == QLatin1String("TdbTabSheet"))
            continue; // only inside a page control
        if (element == QLatin1String("TdbPageControl"))
            controls += "<TdbPageControl Name=\"pages\"><TdbTabSheet Name=\"sheet\"/></TdbPageControl>";
        else
            controls += "<" + element.toUtf8() + " Name=\"c" + QByteArray::number(classes.indexOf(element)) + "\"/>";
    }
    NameSets read;
    setAttributeReadObserver([&](const XmlElement& element, const QString& attribute) {
        const bool isForm = element.name.startsWith(QLatin1String("frm"));
        read[isForm ? QStringLiteral("Forms") : element.name].insert(attribute);
    });
    load("<frmHost ScriptEnabled=\"True\">" + controls + "</frmHost><frmOther/>");
    setAttributeReadObserver({});

    QStringList headings = classes;
    headings.prepend(QStringLiteral("Forms"));
    for (const QString& heading : headings) {
        SCOPED_TRACE(heading.toStdString());
        EXPECT_TRUE(documented.contains(heading)) << "no section \"### " << heading.toStdString() << "\"";
        const QSet<QString> undocumented = read.value(heading) - documented.value(heading);
        const QSet<QString> notRead = documented.value(heading) - read.value(heading);
        EXPECT_TRUE(undocumented.isEmpty()) << "read but not listed: " << listed(undocumented).toStdString();
        EXPECT_TRUE(notRead.isEmpty()) << "listed but never read: " << listed(notRead).toStdString();
    }
}

} // namespace zentra::forms::testing
