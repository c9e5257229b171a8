#include "platform/vcl/FileDialogs.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"
#include "platform/vcl/Dialogs.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QTextStream>

namespace vcl {

bool hasNoScreen()
{
    return isHeadless() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())
           || QGuiApplication::platformName() == QLatin1String("offscreen");
}

const ClassInfo& TOpenDialog::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TOpenDialog>("TOpenDialog", &customClassInfo(u"TCommonDialog"))
            .property("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt)
            .property("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName)
            .strings("Files", &TOpenDialog::Files)
            .property("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter)
            .property("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex)
            .property("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir)
            .setProperty("Options", "TOpenOptions", "TOpenOption", &TOpenDialog::Options, &TOpenDialog::SetOptions)
            .property("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle)
            .method("Execute", "function Execute: Boolean",
                    [](TOpenDialog& d, QVariantList&) { return QVariant(d.Execute()); })
            .creatable()
            .build();
    return info;
}

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

QStringList TOpenDialog::toNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = p.trimmed();
        result << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.join(QLatin1Char(' ')));
    }
    return result;
}

bool TOpenDialog::Execute()
{
    if (hasNoScreen()) {
        QTextStream(stderr) << "[" << (m_title.isEmpty() ? (saving() ? "Save" : "Open") : m_title)
                            << "] file dialog not shown: no screen\n";
        return false;
    }
    QFileDialog dialog(nullptr, m_title, m_initialDir);
    dialog.setAcceptMode(saving() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (saving())
        dialog.setFileMode(QFileDialog::AnyFile);
    else
        dialog.setFileMode(inSet(m_options, ofAllowMultiSelect) ? QFileDialog::ExistingFiles
                                                                : QFileDialog::ExistingFile);
    if (saving() && !inSet(m_options, ofOverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = toNameFilters(m_filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(std::clamp(m_filterIndex, 1, int(filters.size())) - 1));
    }
    if (!m_defaultExt.isEmpty())
        dialog.setDefaultSuffix(m_defaultExt);
    if (!m_fileName.isEmpty())
        dialog.selectFile(m_fileName);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    m_fileName = chosen.value(0);
    m_files->Clear();
    for (const QString& f : chosen)
        m_files->Add(f.toStdU16String());
    m_filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (m_filterIndex < 1)
        m_filterIndex = 1;
    return !m_fileName.isEmpty();
}

const ClassInfo& TSaveDialog::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TSaveDialog>("TSaveDialog", &TOpenDialog::staticClassInfo()).creatable().build();
    return info;
}

QString pictureFilter()
{
    return QStringLiteral("All pictures|*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.ico|PNG image|*.png|JPEG image|*.jpg;*.jpeg|"
                          "Bitmap|*.bmp|GIF image|*.gif|Icon|*.ico");
}

const ClassInfo& TOpenPictureDialog::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TOpenPictureDialog>("TOpenPictureDialog", &TOpenDialog::staticClassInfo()).creatable().build();
    return info;
}

TOpenPictureDialog::TOpenPictureDialog(TComponent* owner) : TOpenDialog(owner)
{
    SetFilter(pictureFilter());
}

const ClassInfo& TSavePictureDialog::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TSavePictureDialog>("TSavePictureDialog", &TSaveDialog::staticClassInfo()).creatable().build();
    return info;
}

TSavePictureDialog::TSavePictureDialog(TComponent* owner) : TSaveDialog(owner)
{
    SetFilter(pictureFilter());
}

} // namespace vcl
