#pragma once
// Open and save dialogs. Filter is written "Text files|*.txt;*.log|All|*.*"
// (description and patterns in turn); FilterIndex counts from 1. Without a
// screen (headless runs) Execute shows nothing, writes a line to standard
// error and returns false, as a user's cancel would.
#include "platform/rtl/StringList.h"
#include "platform/vcl/Component.h"

namespace vcl {

class TOpenDialog : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TOpenDialog(TComponent* owner = nullptr);

    QString FileName() const { return m_fileName; }
    void SetFileName(const QString& name) { m_fileName = name; }
    // Every chosen file (several with ofAllowMultiSelect).
    rtl::TStrings* Files() const { return m_files.get(); }
    QString Filter() const { return m_filter; }
    void SetFilter(const QString& filter) { m_filter = filter; }
    int FilterIndex() const { return m_filterIndex; }
    void SetFilterIndex(int index) { m_filterIndex = index; }
    QString InitialDir() const { return m_initialDir; }
    void SetInitialDir(const QString& dir) { m_initialDir = dir; }
    QString Title() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    QString DefaultExt() const { return m_defaultExt; }
    void SetDefaultExt(const QString& ext) { m_defaultExt = ext; }
    TOpenOptions Options() const { return m_options; }
    void SetOptions(TOpenOptions options) { m_options = options; }

    // True when the user chose a file.
    bool Execute();

    // "Text files|*.txt;*.log" as Qt name filters ("Text files (*.txt *.log)").
    static QStringList toNameFilters(const QString& filter);

protected:
    virtual bool saving() const { return false; }

private:
    QString m_fileName;
    std::unique_ptr<rtl::TStringList> m_files = std::make_unique<rtl::TStringList>();
    QString m_filter;
    int m_filterIndex = 1;
    QString m_initialDir;
    QString m_title;
    QString m_defaultExt;
    TOpenOptions m_options = setOf({ofHideReadOnly, ofEnableSizing});
};

class TSaveDialog : public TOpenDialog {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    using TOpenDialog::TOpenDialog;

protected:
    bool saving() const override { return true; }
};

// Open and save dialogs whose Filter starts as the picture formats that
// pictures load and save.
class TOpenPictureDialog : public TOpenDialog {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TOpenPictureDialog(TComponent* owner = nullptr);
};

class TSavePictureDialog : public TSaveDialog {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TSavePictureDialog(TComponent* owner = nullptr);
};

// "All pictures|*.png;...|PNG image|*.png|...".
QString pictureFilter();

// No screen to show a window on: headless mode or Qt's offscreen platform.
bool hasNoScreen();

} // namespace vcl
