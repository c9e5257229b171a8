#pragma once
// Date and time pickers and the month calendar. Values are TDateTime (days
// since 1899-12-30). A picker's check box, when shown, says whether it holds
// a value at all. OnChange follows the user's changes, not the program's.
#include "platform/vcl/WinControl.h"

#include <QDateTime>

class QCalendarWidget;
class QCheckBox;
class QDateTimeEdit;

namespace vcl {

QDateTime toQDateTime(TDateTime value);
TDateTime fromQDateTime(const QDateTime& value);
// A display format of the project files ("dd.MM.yyyy", "hh:mm tt") for Qt.
QString toQtDateFormat(const QString& format);

class TDateTimePicker : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TDateTimePicker(TComponent* owner);

    TDateTimeKind Kind() const { return m_kind; }
    void SetKind(TDateTimeKind kind);
    TDateTime DateTime() const;
    void SetDateTime(TDateTime value);
    // The date part (whole days) and the time part (fraction) of DateTime.
    TDateTime Date() const;
    void SetDate(TDateTime value);
    TDateTime Time() const;
    void SetTime(TDateTime value);
    bool Checked() const { return m_checked; }
    void SetChecked(bool v);
    bool ShowCheckbox() const { return m_showCheckbox; }
    void SetShowCheckbox(bool v);
    QString Format() const { return m_format; }
    void SetFormat(const QString& format);
    TDTDateFormat DateFormat() const { return m_dateFormat; }
    void SetDateFormat(TDTDateFormat f);
    TDTDateMode DateMode() const { return m_dateMode; }
    void SetDateMode(TDTDateMode mode);
    TDTCalAlignment CalAlignment() const { return m_calAlignment; }
    void SetCalAlignment(TDTCalAlignment a) { m_calAlignment = a; }
    TDateTime MinDate() const;
    void SetMinDate(TDateTime value);
    TDateTime MaxDate() const;
    void SetMaxDate(TDateTime value);
    // Opens the drop-down calendar of a date picker.
    void OpenCalendar();

    QDateTimeEdit* Editor() const { return m_edit; }
    QCheckBox* CheckBox() const { return m_check; }

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    QPalette::ColorRole colorRole() const override { return QPalette::Base; }
    void boundsChanged() override;
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    void applyFormat();
    void placeParts();
    void watchCalendar();

    QCheckBox* m_check;
    QDateTimeEdit* m_edit;
    TDateTimeKind m_kind = dtkDate;
    bool m_checked = true;
    bool m_showCheckbox = false;
    QString m_format;
    TDTDateFormat m_dateFormat = dfShort;
    TDTDateMode m_dateMode = dmComboBox;
    TDTCalAlignment m_calAlignment = dtaLeft;
    bool m_programmatic = false;
    QObject* m_watchedPopup = nullptr;
};

class TMonthCalendar : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TMonthCalendar(TComponent* owner);

    TDateTime Date() const;
    void SetDate(TDateTime value);
    TDateTime MinDate() const;
    void SetMinDate(TDateTime value);
    TDateTime MaxDate() const;
    void SetMaxDate(TDateTime value);
    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool v) { m_multiSelect = v; }
    int MaxSelectRange() const { return m_maxSelectRange; }
    void SetMaxSelectRange(int v) { m_maxSelectRange = v; }
    bool ShowToday() const { return m_showToday; }
    void SetShowToday(bool v) { m_showToday = v; }
    bool ShowTodayCircle() const { return m_showTodayCircle; }
    void SetShowTodayCircle(bool v) { m_showTodayCircle = v; }
    bool WeekNumbers() const;
    void SetWeekNumbers(bool v);
    // Shows a day of a month in bold (or not).
    void SetDayBold(const QDate& day, bool bold);
    // Asks OnGetMonthInfo for the bold days of the month on show.
    void RefreshBoldDays();

    QCalendarWidget* Calendar() const;

    TNotifyEvent OnChange;
    // Asked when the calendar is shown and whenever it turns to another month.
    TOnGetMonthInfoEvent OnGetMonthInfo;

protected:
    bool clicksFromMouse() const override { return false; }
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    bool m_multiSelect = false;
    int m_maxSelectRange = 31;
    bool m_showToday = true;
    bool m_showTodayCircle = true;
    bool m_programmatic = false;
};

} // namespace vcl
