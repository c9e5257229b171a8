#include "platform/vcl/CommonDialogs.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"
#include "platform/vcl/FileDialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextStream>
#include <QVBoxLayout>

namespace vcl {

namespace {

bool noScreen(const char* dialog)
{
    if (!hasNoScreen())
        return false;
    QTextStream(stderr) << "[" << dialog << "] dialog not shown: no screen\n";
    return true;
}

QSpinBox* spinBox(int low, int high, int value)
{
    auto* box = new QSpinBox;
    box->setRange(low, std::max(low, high));
    box->setValue(value);
    return box;
}

} // namespace

const ClassInfo& TPrintDialog::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TPrintDialog>("TPrintDialog", &customClassInfo(u"TCommonDialog"))
            .property("Collate", &TPrintDialog::Collate, &TPrintDialog::SetCollate)
            .property("Copies", &TPrintDialog::Copies, &TPrintDialog::SetCopies)
            .property("FromPage", &TPrintDialog::FromPage, &TPrintDialog::SetFromPage)
            .property("MaxPage", &TPrintDialog::MaxPage, &TPrintDialog::SetMaxPage)
            .property("MinPage", &TPrintDialog::MinPage, &TPrintDialog::SetMinPage)
            .enumeration("PrintRange", "TPrintRange", &TPrintDialog::PrintRange, &TPrintDialog::SetPrintRange)
            .property("PrintToFile", &TPrintDialog::PrintToFile, &TPrintDialog::SetPrintToFile)
            .property("ToPage", &TPrintDialog::ToPage, &TPrintDialog::SetToPage)
            .method("Execute", "function Execute: Boolean",
                    [](TPrintDialog& d, QVariantList&) { return QVariant(d.Execute()); })
            .creatable()
            .build();
    return info;
}

// Copies, collation and the page range; the pages stay within MinPage..MaxPage.
bool TPrintDialog::Execute()
{
    if (noScreen("Print"))
        return false;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Print"));
    auto* form = new QFormLayout(&dialog);
    QSpinBox* copies = spinBox(1, 999, std::max(1, m_copies));
    auto* collate = new QCheckBox(QStringLiteral("Collate"));
    collate->setChecked(m_collate);
    auto* all = new QRadioButton(QStringLiteral("All pages"));
    auto* pages = new QRadioButton(QStringLiteral("Pages"));
    const int low = m_minPage, high = m_maxPage > 0 ? m_maxPage : 9999;
    QSpinBox* from = spinBox(low, high, std::clamp(m_fromPage, low, high));
    QSpinBox* to = spinBox(low, high, std::clamp(m_toPage, low, high));
    (m_printRange == prPageNums ? pages : all)->setChecked(true);
    auto* range = new QHBoxLayout;
    range->addWidget(pages);
    range->addWidget(from);
    range->addWidget(new QLabel(QStringLiteral("to")));
    range->addWidget(to);
    auto* toFile = new QCheckBox(QStringLiteral("Print to file"));
    toFile->setChecked(m_printToFile);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(QStringLiteral("Number of copies:"), copies);
    form->addRow(collate);
    form->addRow(all);
    form->addRow(range);
    form->addRow(toFile);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_copies = copies->value();
    m_collate = collate->isChecked();
    m_printRange = pages->isChecked() ? prPageNums : prAllPages;
    m_fromPage = from->value();
    m_toPage = to->value();
    m_printToFile = toFile->isChecked();
    return true;
}

const ClassInfo& TPrinterSetupDialog::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TPrinterSetupDialog>("TPrinterSetupDialog", &customClassInfo(u"TCommonDialog"))
            .method("Execute", "function Execute: Boolean",
                    [](TPrinterSetupDialog& d, QVariantList&) { return QVariant(d.Execute()); })
            .creatable()
            .build();
    return info;
}

// Printers are set up by the desktop's own print settings; the dialog says so.
bool TPrinterSetupDialog::Execute()
{
    if (noScreen("Print Setup"))
        return false;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("The printer, paper and orientation are chosen when printing.")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted;
}

const ClassInfo& TFindDialog::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TFindDialog>("TFindDialog", &customClassInfo(u"TCommonDialog"))
            .property("FindText", &TFindDialog::FindText, &TFindDialog::SetFindText)
            .setProperty("Options", "TFindOptions", "TFindOption", &TFindDialog::Options, &TFindDialog::SetOptions)
            .method("Execute", "function Execute: Boolean",
                    [](TFindDialog& d, QVariantList&) { return QVariant(d.Execute()); })
            .method("CloseDialog", "procedure CloseDialog",
                    [](TFindDialog& d, QVariantList&) { d.CloseDialog(); return QVariant(); })
            .event("OnClose", &TFindDialog::OnClose)
            .event("OnFind", &TFindDialog::OnFind)
            .event("OnShow", &TFindDialog::OnShow)
            .creatable()
            .build();
    return info;
}

TFindDialog::TFindDialog(TComponent* owner) : TComponent(owner) {}

TFindDialog::~TFindDialog()
{
    delete m_dialog;
}

bool TFindDialog::Execute()
{
    if (noScreen(replacing() ? "Replace" : "Find"))
        return false;
    if (!m_dialog)
        m_dialog = build();
    m_dialog->show();
    m_dialog->raise();
    if (OnShow)
        OnShow(this);
    return true;
}

void TFindDialog::CloseDialog()
{
    if (m_dialog && m_dialog->isVisible()) {
        m_dialog->hide();
        if (OnClose)
            OnClose(this);
    }
}

void TFindDialog::Press(TFindOption button)
{
    m_options &= ~setOf({frFindNext, frReplace, frReplaceAll});
    m_options |= 1u << button;
    if (button == frFindNext) {
        if (OnFind)
            OnFind(this);
    } else {
        replace();
    }
}

// The dialog's fields write FindText, ReplaceText and Options back before each button's event.
QDialog* TFindDialog::build()
{
    auto* dialog = new QDialog;
    dialog->setWindowTitle(replacing() ? QStringLiteral("Replace") : QStringLiteral("Find"));
    auto* form = new QFormLayout(dialog);
    auto* what = new QLineEdit(m_findText);
    form->addRow(QStringLiteral("Find what:"), what);
    QLineEdit* with = nullptr;
    if (replacing()) {
        with = new QLineEdit(replaceTextValue());
        form->addRow(QStringLiteral("Replace with:"), with);
    }
    auto* matchCase = new QCheckBox(QStringLiteral("Match case"));
    matchCase->setChecked(inSet(m_options, frMatchCase));
    matchCase->setVisible(!inSet(m_options, frHideMatchCase));
    matchCase->setEnabled(!inSet(m_options, frDisableMatchCase));
    auto* wholeWord = new QCheckBox(QStringLiteral("Match whole word only"));
    wholeWord->setChecked(inSet(m_options, frWholeWord));
    wholeWord->setVisible(!inSet(m_options, frHideWholeWord));
    wholeWord->setEnabled(!inSet(m_options, frDisableWholeWord));
    auto* down = new QCheckBox(QStringLiteral("Search down"));
    down->setChecked(inSet(m_options, frDown));
    down->setVisible(!replacing() && !inSet(m_options, frHideUpDown));
    down->setEnabled(!inSet(m_options, frDisableUpDown));
    form->addRow(matchCase);
    form->addRow(wholeWord);
    form->addRow(down);
    auto* buttons = new QDialogButtonBox;
    auto take = [=, this] {
        m_findText = what->text();
        if (with)
            storeReplaceText(with->text());
        const TSet flags = setOf({frMatchCase, frWholeWord, frDown});
        m_options = (m_options & ~flags) | (matchCase->isChecked() ? setOf({frMatchCase}) : 0)
                    | (wholeWord->isChecked() ? setOf({frWholeWord}) : 0) | (down->isChecked() ? setOf({frDown}) : 0);
    };
    auto addButton = [&](const char* text, TFindOption option) {
        QPushButton* b = buttons->addButton(QString::fromLatin1(text), QDialogButtonBox::ActionRole);
        QObject::connect(b, &QPushButton::clicked, this, [this, take, option] {
            take();
            Press(option);
        });
    };
    addButton("Find Next", frFindNext);
    if (replacing()) {
        addButton("Replace", frReplace);
        addButton("Replace All", frReplaceAll);
    }
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { CloseDialog(); });
    form->addRow(buttons);
    return dialog;
}

const ClassInfo& TReplaceDialog::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TReplaceDialog>("TReplaceDialog", &TFindDialog::staticClassInfo())
            .property("ReplaceText", &TReplaceDialog::ReplaceText, &TReplaceDialog::SetReplaceText)
            .event("OnReplace", &TReplaceDialog::OnReplace)
            .creatable()
            .build();
    return info;
}

TReplaceDialog::TReplaceDialog(TComponent* owner) : TFindDialog(owner) {}

void TReplaceDialog::replace()
{
    if (OnReplace)
        OnReplace(this);
}

} // namespace vcl
