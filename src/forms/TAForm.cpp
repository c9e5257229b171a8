#include "forms/TAForm.h"

#include "controls/DateControls.h"
#include "controls/FileControls.h"
#include "controls/GridControls.h"
#include "controls/ImageControls.h"
#include "controls/PageControls.h"
#include "controls/TdbButton.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbComboBox.h"
#include "controls/TdbEdit.h"
#include "controls/TdbEditCount.h"
#include "controls/TdbMap.h"
#include "forms/MarkerFields.h"
#include "controls/TdbMemo.h"
#include "controls/Containers.h"
#include "forms/FormServices.h"
#include "lang/uLang.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QSystemTrayIcon>
#include <QToolTip>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <memory>

namespace zentra::forms {

using namespace zentra::controls;

namespace {
FormServices* installedServices = nullptr;

TAForm::RecordFiller& recordFiller()
{
    static TAForm::RecordFiller filler;
    return filler;
}
} // namespace

FormServices* formServices()
{
    return installedServices;
}

void setFormServices(FormServices* services)
{
    installedServices = services;
}

TAForm::TAForm(vcl::TComponent* owner) : vcl::TForm(owner)
{
}

TAForm::~TAForm() = default;

void TAForm::SetFocusNextControl()
{
    SelectNext(ActiveControl(), true, true);
}

void TAForm::ApplyPendingAnchors()
{
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* label = dynamic_cast<TdbLabel*>(Components(i)))
            label->SetAnchors(label->Anchors2());
        else if (auto* pages = dynamic_cast<TdbPageControl*>(Components(i)))
            pages->SetAnchors(pages->Anchors2());
    }
    SetInitAnchors(true);
}

void TAForm::ShowBalloonHint(vcl::TControl* control, const QString& text)
{
    if (auto* sheet = dynamic_cast<vcl::TTabSheet*>(control->Parent()))
        if (sheet->PageControl())
            sheet->PageControl()->SetActivePage(sheet);
    if (auto* windowed = dynamic_cast<vcl::TWinControl*>(control); windowed && windowed->CanFocus())
        windowed->SetFocus();
    const QRect bounds = control->BoundsRect();
    const QPoint screenPoint = control->Parent() ? control->Parent()->ClientToScreen(bounds.bottomLeft())
                                                 : bounds.bottomLeft();
    QToolTip::showText(screenPoint, text, control->Widget());
}

namespace {

bool takesPart(const vcl::TComponent* component, const QStringList& controls)
{
    return controls.isEmpty() || controls.contains(component->Name(), Qt::CaseInsensitive);
}

bool required(const QString& table, const QString& field)
{
    FormServices* services = formServices();
    return services && services->isRequiredField(table, field);
}

// Whether a control misses its value; nothing when its class takes no part.
std::optional<bool> missesValue(vcl::TComponent* component)
{
    if (auto* edit = dynamic_cast<TdbEdit*>(component))
        return edit->IsEmpty() && required(edit->dbTable(), edit->dbField());
    if (auto* memo = dynamic_cast<TdbMemo*>(component))
        return memo->Text().isEmpty() && required(memo->dbTable(), memo->dbField());
    if (auto* box = dynamic_cast<TdbCheckBox*>(component))
        return box->State() == vcl::cbGrayed && required(box->dbTable(), box->dbField());
    if (auto* combo = dynamic_cast<TdbComboBox*>(component)) {
        const QString key = combo->dbForeignKey();
        return combo->dbItemID() == -1 && key.contains(QLatin1Char('.'))
            && required(key.section(QLatin1Char('.'), 0, 0), combo->dbForeignKeyShort());
    }
    if (auto* tree = dynamic_cast<TdbTreeView*>(component)) {
        const QString key = tree->dbForeignKey();
        return tree->dbItemID() == -1 && key.contains(QLatin1Char('.'))
            && required(key.section(QLatin1Char('.'), 0, 0), tree->dbForeignKeyShort());
    }
    if (auto* picker = dynamic_cast<TdbDateTimePicker*>(component))
        return !picker->Checked() && required(picker->dbTable(), picker->dbField());
    if (auto* image = dynamic_cast<TdbImageDataBase*>(component))
        return image->dbFileName().isEmpty() && required(image->dbTable(), image->dbField());
    if (auto* file = dynamic_cast<TdbFileToDatabase*>(component))
        return file->dbFileName().isEmpty() && required(file->dbTable(), file->dbField());
    if (auto* map = dynamic_cast<TdbMap*>(component))
        return !map->ManyMarkers() && map->MarkerCount() == 0
            && (required(map->dbTable(), map->dbFieldLatitude()) || required(map->dbTable(), map->dbFieldLongitude()));
    return std::nullopt;
}

} // namespace

bool TAForm::CheckNotNull(const QStringList& controls)
{
    for (int i = 0; i < ComponentCount(); ++i) {
        vcl::TComponent* component = Components(i);
        if (!takesPart(component, controls))
            continue;
        if (auto* combo = dynamic_cast<TdbComboBox*>(component); combo && combo->MultiSelect()) {
            vcl::messageBox(Widget(),
                            zentra::Lang().Component + QStringLiteral(": ") + Name() + QLatin1Char('.')
                                + combo->Name() + QStringLiteral("\r\r")
                                + zentra::Lang().Not_permitted_to_use_ComboBox_for_saving_record,
                            QStringLiteral("Error"), vcl::MsgButtons::Ok, vcl::MsgIcon::Information);
            return false;
        }
        if (missesValue(component).value_or(false)) {
            ShowBalloonHint(static_cast<vcl::TControl*>(component), zentra::Lang().This_Field_is_required);
            return false;
        }
    }
    return true;
}

void TAForm::NewRecordPrepare(const QString& parentTable, int parentTableId)
{
    FormServices* services = formServices();
    for (int i = 0; i < ComponentCount(); ++i) {
        vcl::TComponent* component = Components(i);
        if (auto* edit = dynamic_cast<TdbEdit*>(component)) {
            if (edit->dbCurrency()) {
                rtl::FormatSettings dot = rtl::formatSettings();
                dot.DecimalSeparator = u'.';
                edit->SetValue(rtl::StrToFloatDef(edit->dbDefaultValue().toStdU16String(), 0, dot));
            } else {
                edit->SetText(edit->dbDefaultValue());
            }
        }
        if (auto* memo = dynamic_cast<TdbMemo*>(component))
            memo->SetText(memo->dbDefaultValue());
        if (auto* combo = dynamic_cast<TdbComboBox*>(component)) {
            if (!combo->dbParentCombo().isEmpty())
                combo->Clear();
            else
                combo->SetItemIndex(combo->dbDefaultID());
        }
        if (auto* tree = dynamic_cast<TdbTreeView*>(component)) {
            tree->SetdbItemID(-1);
            tree->ExpandAll();
        } else if (auto* grid = dynamic_cast<TdbStringGridEx*>(component)) {
            ResetGridColumns(grid);
            if (grid->dbAutoExecute())
                grid->dbExecute();
        }
        if (auto* button = dynamic_cast<TdbButton*>(component)) {
            switch (button->dbActionType()) {
            case adbNewRecord:
                button->SetdbParentTable(QString());
                break;
            case adbReport:
            case adbReportNoSQL:
                button->SetdbGeneralTableId(-1);
                break;
            default:
                break;
            }
        }
        if (auto* box = dynamic_cast<TdbCheckBox*>(component))
            box->SetState(box->dbDefaultState());
        if (auto* picker = dynamic_cast<TdbDateTimePicker*>(component)) {
            picker->Now();
            picker->SetChecked(picker->dbDefaultChecked());
        }
        if (auto* calendar = dynamic_cast<TdbMonthCalendar*>(component))
            calendar->SetDate(rtl::Now());
        if (auto* button = dynamic_cast<TdbButton*>(component); button && button->dbActionType() == adbSaveRecord) {
            button->SetdbGeneralTableId(-1);
            button->SetdbParentTable(parentTable);
            button->SetdbParentTableId(parentTableId);
        }
        if (auto* counter = dynamic_cast<TdbEditCount*>(component); counter && !counter->dbTable().isEmpty()) {
            const int next = services ? services->nextCounterValue(counter->dbTable(), counter->dbBeginValue())
                                      : counter->dbBeginValue();
            counter->SetText(QString::number(next));
        }
        if (auto* map = dynamic_cast<TdbMap*>(component)) {
            map->ClearMarkers();
            if (TAForm* markerForm = services && !map->FormMarker().isEmpty() ? services->findFormByName(map->FormMarker()) : nullptr)
                FindMarkerFields(*map, *markerForm);
            for (int j = 0; j < ComponentCount(); ++j) {
                auto* save = dynamic_cast<TdbButton*>(Components(j));
                if (save && save->dbActionType() == adbSaveRecord) {
                    if (services)
                        map->SetManyMarkers(services->fieldExists(map->dbTable(), QStringLiteral("id_") + save->dbGeneralTable()));
                    break;
                }
            }
        }
    }
}

void TAForm::ResetGridColumns(TdbStringGridEx* grid)
{
    grid->dbFillColumnsName();
    grid::DataGrid& view = *grid->Grid();
    for (int i = 0; i < view.columnCount(); ++i) {
        grid::FooterSettings footer = view.column(i)->footer();
        footer.textBefore.clear();
        view.column(i)->setFooter(footer);
    }
}

void TAForm::SetRecordFiller(RecordFiller filler)
{
    recordFiller() = std::move(filler);
}

void TAForm::ShowRecord(const QString& tableName, int id, sql::Connection* another)
{
    if (!recordFiller())
        return;
    // A button of the main form stands for the caller, as a show-record button would.
    auto* mainForm = vcl::TForm::MainForm();
    std::unique_ptr<TdbButton> button(new TdbButton(mainForm ? static_cast<vcl::TComponent*>(mainForm) : this));
    button->SetdbFormName(Name());
    button->SetdbGeneralTable(tableName);
    button->SetdbParentTable(tableName);
    button->SetdbParentTableId(id);
    recordFiller()(id, button.get(), tableName, another);
}

void TAForm::IconTray(int n, const QIcon& icon)
{
    if (n == 1) {
        if (!m_trayIcon)
            m_trayIcon = new QSystemTrayIcon(this);
        m_trayIcon->setIcon(icon);
        m_trayIcon->setToolTip(Caption().left(127));
        QObject::connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                restoreFromTray();
        });
        m_trayIcon->show();
    } else if (n == 2) {
        delete m_trayIcon;
        m_trayIcon = nullptr;
    } else if (n == 3 && m_trayIcon) {
        m_trayIcon->setIcon(icon);
        m_trayIcon->setToolTip(Caption().left(127));
    }
}

void TAForm::minimizeToTray()
{
    IconTray(1, QApplication::windowIcon());
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<TAForm*>(vcl::TControl::FromWidget(window));
        if (!form || form->Widget() != window)
            continue;
        form->m_previousVisible = form->Visible();
        form->Hide();
    }
}

void TAForm::restoreFromTray()
{
    IconTray(2, QApplication::windowIcon());
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<TAForm*>(vcl::TControl::FromWidget(window));
        if (form && form->Widget() == window && form->m_previousVisible)
            form->Show();
    }
}

bool TAForm::filterEvent(QObject* watched, QEvent* event)
{
    if (watched == Widget() && event->type() == QEvent::WindowStateChange && MinimizeToTray()
        && (Widget()->windowState() & Qt::WindowMinimized)) {
        // The form goes to the notification area instead of the taskbar.
        Widget()->setWindowState(Widget()->windowState() & ~Qt::WindowMinimized);
        minimizeToTray();
        return true;
    }
    return vcl::TForm::filterEvent(watched, event);
}

const vcl::ClassInfo& TAForm::staticClassInfo()
{
    using T = TAForm;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TAForm", &vcl::TForm::staticClassInfo())
        ZENTRA_PROPERTY(T, dbAction)
        .object("CalledForm", "TAForm", &T::CalledForm, &T::SetCalledForm)
        ZENTRA_PROPERTY(T, IsMarkerForm)
        ZENTRA_PROPERTY(T, IsTreeViewForm)
        ZENTRA_PROPERTY(T, ParentIDTreeView)
        ZENTRA_PROPERTY(T, ParentIDFieldTreeView)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnClose)
        ZENTRA_PROPERTY(T, dbOnDoubleClick)
        ZENTRA_PROPERTY(T, dbOnKeyDown)
        ZENTRA_PROPERTY(T, dbOnKeyPress)
        ZENTRA_PROPERTY(T, dbOnKeyUp)
        ZENTRA_MOUSE_EVENT_PROPERTIES(T)
        ZENTRA_PROPERTY(T, dbOnResize)
        ZENTRA_PROPERTY(T, dbOnShow)
        ZENTRA_PROPERTY(T, MinimizeToTray)
        ZENTRA_PROPERTY(T, InitAnchors)
        ZENTRA_PROPERTY(T, AutoScroll)
        ZENTRA_PROPERTY(T, TransparentColor)
        ZENTRA_PROPERTY(T, Scaled)
        .method("SetFocusNextControl", "procedure SetFocusNextControl", [](T& form, QVariantList&) -> QVariant {
            form.SetFocusNextControl();
            return {};
        })
        .method("CheckNotNull", "function CheckNotNull(Controls: array of string): Boolean",
                [](T& form, QVariantList& args) -> QVariant {
                    return form.CheckNotNull(args.value(0).toStringList());
                })
        .method("NewRecordPrepare", "procedure NewRecordPrepare(ParentTable: string; ParentTableID: Integer)",
                [](T& form, QVariantList& args) -> QVariant {
                    form.NewRecordPrepare(args.value(0).toString(), args.value(1).toInt());
                    return {};
                })
        .method("ShowRecord", "procedure ShowRecord(TableName: string; id: Integer)",
                [](T& form, QVariantList& args) -> QVariant {
                    form.ShowRecord(args.value(0).toString(), args.value(1).toInt());
                    return {};
                })
        .creatable()
        .build();
    return info;
}

} // namespace zentra::forms
