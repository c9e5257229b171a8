#pragma once
// The text and number edit bound to a column. Besides plain text it has a
// number mode (NumbersOnly: digits only, numeric SQL value) and a currency
// mode (prefix, suffix, fixed decimals, optional grouping, edited as a bare
// number while focused), an edit mask, and the link look for web addresses.
#include "controls/CurrencyText.h"
#include "controls/DbMembers.h"
#include "platform/vcl/Edit.h"

namespace zentra::controls {

class TdbEdit : public vcl::TMaskEdit {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbEdit(vcl::TComponent* owner);

    ZENTRA_TEXT_MEMBER(dbTable)
    ZENTRA_TEXT_MEMBER(dbField)
    ZENTRA_TEXT_MEMBER(dbFilter)
    ZENTRA_TEXT_MEMBER(dbDefaultValue)
    ZENTRA_TEXT_MEMBER(dbIncremSearch)
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_VALUE_MEMBER(bool, NumbersOnly, false)
    ZENTRA_VALUE_MEMBER(vcl::TColor, dbDefaultFontColor, vcl::clWindowText)
    ZENTRA_VALUE_MEMBER(vcl::TFontStyles, dbDefaultFontStyle, 0)
    ZENTRA_VALUE_MEMBER(vcl::TCursor, dbDefaultCursor, vcl::crDefault)
    ZENTRA_EDIT_EVENT_MEMBERS
public:
    bool dbCurrency() const { return m_currency; }
    void SetdbCurrency(bool on);
    int dbAccuracy() const { return m_format.accuracy; }
    void SetdbAccuracy(int digits);
    QString dbPrefix() const { return m_format.prefix; }
    void SetdbPrefix(const QString& prefix);
    QString dbSuffix() const { return m_format.suffix; }
    void SetdbSuffix(const QString& suffix);
    bool dbThousandSeparator() const { return m_format.thousandSeparator; }
    void SetdbThousandSeparator(bool on);
    // The decimal separator as a one-character text; "," and "." only.
    QString DecimalSeparator() const { return QString(m_format.decimalSeparator); }
    void SetDecimalSeparator(const QString& separator);

    QString dbEditMask() const { return EditMask(); }
    // Sets the mask and records the text the edit shows with nothing entered.
    void SetdbEditMask(const QString& mask);
    QString EmptyEditMask() const { return m_emptyEditMask; }

    // The value's text: without literals when the mask does not save them.
    QString ValueText() const;
    double Value() const;
    void SetValue(double value);
    QString sqlValue() const;
    bool IsEmpty() const;

    // Writes prefix, number and suffix again (currency mode, non-empty text).
    void Reformat();
    // After a text change: remembers a look the script set, then shows a web
    // link as a link and anything else in the remembered look.
    void UpdateLinkLook();
    // Opens the text with the desktop's handler when it is a web link.
    void OpenLink() const;
    bool IsWebLink() const;

protected:
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    bool filtersKeys() const { return m_currency || NumbersOnly(); }
    bool filterKey(class QKeyEvent* event);
    void pasteNumber();

    CurrencyFormat m_format;
    bool m_currency = false;
    QString m_emptyEditMask;
    bool m_showsLink = false;
};

} // namespace zentra::controls
