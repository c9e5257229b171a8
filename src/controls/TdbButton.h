#pragma once
// The action button: its click runs the action its settings describe
// (search, new, save, show, delete, SQL, report, open or close a form,
// export), through the host's action handler. It carries those settings.
#include "controls/DbMembers.h"
#include "platform/vcl/Buttons.h"

namespace zentra::controls {

enum TActionDbType {
    adbNone, adbSearch, adbNewRecord, adbSaveRecord, adbShowRecord, adbDelete, adbSQL,
    adbReportNoSQL, adbReport, adbShowForm, adbCloseForm, adbGridToExcel
};

enum TReportOpenIn {
    rpoPreview, rpoPrint, rpoPrintQuick, rpoExcel, rpoWord, rpoPDF, rpoHTML, rpoODT, rpoODS,
    rpoJPEG, rpoTIFF, rpoDesigner
};

class TdbButton : public vcl::TButton {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbButton(vcl::TComponent* owner);

    TActionDbType dbActionType() const { return m_actionType; }
    void SetdbActionType(TActionDbType type) { m_actionType = type; }
    ZENTRA_TEXT_MEMBER(dbListControls)
    ZENTRA_TEXT_MEMBER(dbListFields)
    ZENTRA_TEXT_MEMBER(dbListFieldsNames)
    ZENTRA_TEXT_MEMBER(dbListFooters)
    ZENTRA_TEXT_MEMBER(dbResultControl)
    ZENTRA_TEXT_MEMBER(dbGeneralTable)
    ZENTRA_TEXT_MEMBER(dbFormName)
    ZENTRA_VALUE_MEMBER(int, dbGeneralTableId, 0)
    ZENTRA_TEXT_MEMBER(dbCustomOrderBy)
    ZENTRA_TEXT_MEMBER(dbSortField)
    ZENTRA_VALUE_MEMBER(bool, dbSortAsc, true)
    ZENTRA_TEXT_MEMBER(dbParentTable)
    ZENTRA_VALUE_MEMBER(int, dbParentTableId, -1)
    ZENTRA_VALUE_MEMBER(bool, dbDoCloseForm, true)
    ZENTRA_VALUE_MEMBER(bool, dbConfirmDelete, false)
    ZENTRA_VALUE_MEMBER(bool, dbCloseFormAfterSave, true)
    ZENTRA_VALUE_MEMBER(bool, dbCheckNotNull, false)
    ZENTRA_VALUE_MEMBER(bool, dbDontResetID, false)
    ZENTRA_TEXT_MEMBER(dbSQL)
    ZENTRA_TEXT_MEMBER(dbReportFile)
public:
    TReportOpenIn dbReportOpenIn() const { return m_reportOpenIn; }
    void SetdbReportOpenIn(TReportOpenIn target) { m_reportOpenIn = target; }
    QString dbIconName() const { return m_iconName; }
    // Picks the picture by its exact name; an unknown name keeps the current one.
    void SetdbIconName(const QString& name);
    ZENTRA_TEXT_MEMBER(dbGetSqlStatement)
    ZENTRA_TEXT_MEMBER(dbFilter)
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_TEXT_MEMBER(dbOnClick)
    ZENTRA_TEXT_MEMBER(dbOnAfterClick)
    ZENTRA_TEXT_MEMBER(dbOnEnter)
    ZENTRA_TEXT_MEMBER(dbOnExit)
    ZENTRA_TEXT_MEMBER(dbOnKeyDown)
    ZENTRA_TEXT_MEMBER(dbOnKeyPress)
    ZENTRA_TEXT_MEMBER(dbOnKeyUp)
    ZENTRA_MOUSE_EVENT_MEMBERS

protected:
    // Our own pictures stand in for an image list when none is assigned.
    void applyIcon() override;

private:
    TActionDbType m_actionType = adbSearch;
    TReportOpenIn m_reportOpenIn = rpoPreview;
    QString m_iconName = QStringLiteral("none");
};

} // namespace zentra::controls
