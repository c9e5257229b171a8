#include "app/frm_Options.h"

#include "app/SettingsLocation.h"
#include "app/frm_MySQL_Login.h"
#include "app/uSaveSettings.h"
#include "lang/uLang.h"
#include "platform/vcl/Dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentra {

namespace {

template <class T, class... Args>
T* named(const char* name, Args&&... args)
{
    T* widget = new T(std::forward<Args>(args)...);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TfrmOptionsZentra::TfrmOptionsZentra(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmOptionsZentra"));
    setFixedSize(465, 278);

    bOK = named<QPushButton>("bOK");
    bCancel = named<QPushButton>("bCancel");
    PageControl1 = named<QTabWidget>("PageControl1");
    TabDatabaseLoc = named<QWidget>("TabDatabaseLoc");
    rbAppFolder = named<QRadioButton>("rbAppFolder", TabDatabaseLoc);
    rbDBFilename = named<QRadioButton>("rbDBFilename", TabDatabaseLoc);
    edFileName = named<QLineEdit>("edFileName", TabDatabaseLoc);
    bOpenFile = named<QToolButton>("bOpenFile", TabDatabaseLoc);
    lbPath = named<QLabel>("lbPath", TabDatabaseLoc);
    TabSettings = named<QWidget>("TabSettings");
    GroupBoxSettings = named<QGroupBox>("GroupBoxSettings", TabSettings);
    rbSettingsIniApp = named<QRadioButton>("rbSettingsIniApp", GroupBoxSettings);
    rbSettingsIniAppData = named<QRadioButton>("rbSettingsIniAppData", GroupBoxSettings);
    OpenDialog = named<QFileDialog>("OpenDialog", this);
    OpenDialog->setFileMode(QFileDialog::ExistingFile);

    bOpenFile->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    lbPath->setAlignment(Qt::AlignCenter);
    lbPath->setWordWrap(true);
    lbPath->setStyleSheet(QStringLiteral("color: gray;"));
    rbSettingsIniApp->setChecked(true);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edFileName);
    fileRow->addWidget(bOpenFile);
    auto* databasePage = new QVBoxLayout(TabDatabaseLoc);
    databasePage->addWidget(rbAppFolder);
    databasePage->addWidget(rbDBFilename);
    databasePage->addLayout(fileRow);
    databasePage->addWidget(lbPath);
    databasePage->addStretch();

    auto* group = new QVBoxLayout(GroupBoxSettings);
    group->addWidget(rbSettingsIniApp);
    group->addWidget(rbSettingsIniAppData);
    auto* settingsPage = new QVBoxLayout(TabSettings);
    settingsPage->addWidget(GroupBoxSettings);
    settingsPage->addStretch();

    PageControl1->addTab(TabDatabaseLoc, QString());
    PageControl1->addTab(TabSettings, QString());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    QWidget::setTabOrder(bOK, bCancel);
    QWidget::setTabOrder(bCancel, PageControl1);
    QWidget::setTabOrder(PageControl1, rbAppFolder);
    QWidget::setTabOrder(rbAppFolder, rbDBFilename);
    QWidget::setTabOrder(rbDBFilename, edFileName);
    QWidget::setTabOrder(edFileName, bOpenFile);
    QWidget::setTabOrder(bOpenFile, rbSettingsIniApp);
    QWidget::setTabOrder(rbSettingsIniApp, rbSettingsIniAppData);

    // The settings-location buttons share the file controls' handlers on purpose:
    // they switch the database file controls too.
    for (QRadioButton* off : {rbAppFolder, rbSettingsIniApp})
        connect(off, &QRadioButton::clicked, this, [this] { setFileControlsEnabled(false); });
    for (QRadioButton* on : {rbDBFilename, rbSettingsIniAppData})
        connect(on, &QRadioButton::clicked, this, [this] { setFileControlsEnabled(true); });
    connect(bOpenFile, &QToolButton::clicked, this, &TfrmOptionsZentra::chooseFile);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bOK, &QPushButton::clicked, this, &TfrmOptionsZentra::confirm);

    applyLanguage(IsRussianLocale());
}

void TfrmOptionsZentra::applyLanguage(bool russian)
{
    const int databasePage = PageControl1->indexOf(TabDatabaseLoc);
    const int settingsPage = PageControl1->indexOf(TabSettings);
    bOK->setText(QStringLiteral("OK"));
    if (russian) {
        setWindowTitle(QString::fromUtf8("Настройка"));
        PageControl1->setTabText(databasePage, QString::fromUtf8(" Файл базы данных "));
        rbAppFolder->setText(QString::fromUtf8("Сохранять файл базы данных в папке с программой."));
        rbDBFilename->setText(QString::fromUtf8("Выбрать местоположение файла базы данных."));
        lbPath->setText(QString::fromUtf8("Допустимо использовать базу данных в сети (пример: \\\\PCNAME\\Folder\\sqlite.db)"));
        bCancel->setText(QString::fromUtf8("Отмена"));
        PageControl1->setTabText(settingsPage, QString::fromUtf8("Настройка"));
        GroupBoxSettings->setTitle(QString::fromUtf8("Файл настроек"));
        rbSettingsIniApp->setText(QString::fromUtf8("Файл настроек расположить в папке с программой"));
        rbSettingsIniAppData->setText(QString::fromUtf8("Файл настроек расположить в папке:\n"
                                                        "%appdata%\\Orrery Configurations\\%projectname%"));
        return;
    }
    setWindowTitle(QStringLiteral("Options"));
    PageControl1->setTabText(databasePage, QStringLiteral("Database location"));
    rbAppFolder->setText(QStringLiteral("Save the database file in the folder with the application."));
    rbDBFilename->setText(QStringLiteral("Specify the filename of the database."));
    lbPath->setText(QStringLiteral("You can also use a network folder (e.g. \\\\PCNAME\\Folder\\sqlite.db)"));
    bCancel->setText(QStringLiteral("Cancel"));
    PageControl1->setTabText(settingsPage, QStringLiteral("Settings"));
    GroupBoxSettings->setTitle(QStringLiteral("Configuration file (settings.ini)"));
    rbSettingsIniApp->setText(QStringLiteral("Save the configuration file in the folder with the application."));
    rbSettingsIniAppData->setText(QStringLiteral("Save the configuration file in the folder:\n"
                                                 "%appdata%\\Orrery Configurations\\%projectname%"));
}

void TfrmOptionsZentra::hideDatabaseLocationPage()
{
    PageControl1->setTabVisible(PageControl1->indexOf(TabDatabaseLoc), false);
}

void TfrmOptionsZentra::setFileControlsEnabled(bool enabled)
{
    edFileName->setEnabled(enabled);
    bOpenFile->setEnabled(enabled);
}

void TfrmOptionsZentra::loadState()
{
    setFileControlsEnabled(false);
    const QString location = ReadOptions();
    if (!location.isEmpty()) {
        setFileControlsEnabled(true);
        rbDBFilename->setChecked(true);
        edFileName->setText(location);
    } else {
        rbAppFolder->setChecked(true);
    }
    if (SettingsInAppData())
        rbSettingsIniAppData->setChecked(true);
    else
        rbSettingsIniApp->setChecked(true);
}

void TfrmOptionsZentra::showEvent(QShowEvent* event)
{
    loadState();
    QDialog::showEvent(event);
}

int TfrmOptionsZentra::exec()
{
    if (vcl::isHeadless()) {
        loadState();
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void TfrmOptionsZentra::chooseFile()
{
    if (vcl::isHeadless() || OpenDialog->exec() != QDialog::Accepted || OpenDialog->selectedFiles().isEmpty())
        return;
    const QFileInfo chosen(OpenDialog->selectedFiles().constFirst());
    if (chosen.exists())
        edFileName->setText(chosen.absoluteFilePath());
}

void TfrmOptionsZentra::confirm()
{
    const DatabaseLocationChoice choice{rbAppFolder->isChecked(), rbDBFilename->isChecked(), edFileName->text()};
    if (!WriteDatabaseLocation(choice, this))
        return;
    WriteSettingsInAppData(rbSettingsIniAppData->isChecked());
    ApplySettingsLocation(this);
    WriteConnectionSettings(loginDialog_ ? loginDialog_->fields() : ConnectionFields{}, this);
    accept();
}

} // namespace zentra
