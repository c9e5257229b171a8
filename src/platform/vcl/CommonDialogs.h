#pragma once
// The print, printer-setup, find and replace dialogs. Without a screen
// Execute shows nothing, writes a line to standard error and returns false,
// as a user's cancel would. The print dialog lets the user choose copies and
// pages; the find and replace dialogs stay open beside the form and run
// OnFind (and OnReplace) for each press of their buttons, with FindText,
// ReplaceText and Options as the user left them.
#include "platform/vcl/Component.h"

#include <QPointer>

class QDialog;

namespace vcl {

class TPrintDialog : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TPrintDialog(TComponent* owner = nullptr) : TComponent(owner) {}

    int Copies() const { return m_copies; }
    void SetCopies(int n) { m_copies = std::max(0, n); }
    bool Collate() const { return m_collate; }
    void SetCollate(bool v) { m_collate = v; }
    int FromPage() const { return m_fromPage; }
    void SetFromPage(int n) { m_fromPage = n; }
    int ToPage() const { return m_toPage; }
    void SetToPage(int n) { m_toPage = n; }
    int MinPage() const { return m_minPage; }
    void SetMinPage(int n) { m_minPage = n; }
    int MaxPage() const { return m_maxPage; }
    void SetMaxPage(int n) { m_maxPage = n; }
    TPrintRange PrintRange() const { return m_printRange; }
    void SetPrintRange(TPrintRange r) { m_printRange = r; }
    bool PrintToFile() const { return m_printToFile; }
    void SetPrintToFile(bool v) { m_printToFile = v; }
    bool Execute();

private:
    int m_copies = 0;
    bool m_collate = false;
    int m_fromPage = 0, m_toPage = 0, m_minPage = 0, m_maxPage = 0;
    TPrintRange m_printRange = prAllPages;
    bool m_printToFile = false;
};

class TPrinterSetupDialog : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TPrinterSetupDialog(TComponent* owner = nullptr) : TComponent(owner) {}
    bool Execute();
};

class TFindDialog : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TFindDialog(TComponent* owner = nullptr);
    ~TFindDialog() override;

    QString FindText() const { return m_findText; }
    void SetFindText(const QString& text) { m_findText = text; }
    TFindOptions Options() const { return m_options; }
    void SetOptions(TFindOptions options) { m_options = options; }
    // Shows the dialog beside the form; false when there is no screen.
    bool Execute();
    void CloseDialog();

    TNotifyEvent OnFind;
    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

    // What pressing a button of the dialog does: Options then hold that
    // button's flag (frFindNext, frReplace or frReplaceAll) and OnFind or
    // OnReplace runs.
    void Press(TFindOption button);

protected:
    virtual bool replacing() const { return false; }
    virtual void replace() {}
    virtual QString replaceTextValue() const { return {}; }
    virtual void storeReplaceText(const QString&) {}

private:
    QDialog* build();

    QString m_findText;
    TFindOptions m_options = setOf({frDown});
    QPointer<QDialog> m_dialog;
};

class TReplaceDialog : public TFindDialog {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TReplaceDialog(TComponent* owner = nullptr);

    QString ReplaceText() const { return m_replaceText; }
    void SetReplaceText(const QString& text) { m_replaceText = text; }

    TNotifyEvent OnReplace;

protected:
    bool replacing() const override { return true; }
    void replace() override;
    QString replaceTextValue() const override { return m_replaceText; }
    void storeReplaceText(const QString& text) override { m_replaceText = text; }

private:
    QString m_replaceText;
};

} // namespace vcl
