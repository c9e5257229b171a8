#include "controls/TdbComboBox.h"

#include "app/state/AppState.h"
#include "controls/ControlSqlError.h"
#include "controls/LookupDisplay.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/ClassBuilder.h"
#include "sql/Database.h"
#include "sql/SqlDialect.h"
#include "sql/SqlError.h"
#include "sql/TableCatalogue.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <optional>

namespace zentra::controls {

using sql::Quoted;

namespace {

// The column list of the display fields, each as Q table Q "." Q field Q.
QString displayColumns(const QString& table, const QStringList& fields)
{
    QStringList columns;
    for (const QString& field : fields)
        columns << Quoted(table) + QLatin1Char('.') + Quoted(field);
    return columns.join(QLatin1Char(','));
}

bool isCalcField(const QString& table, const QString& field)
{
    return sql::IsCalcField(table + QLatin1Char('.') + field);
}

// How one display field is shown: currency values with their number format,
// prefix and suffix, everything else as the text read.
struct DisplayField {
    QString name;
    bool currency = false;
    QString numberFormat;
    QString prefix;
    QString suffix;
};

QList<DisplayField> describeFields(const QString& table, const QStringList& names)
{
    QList<DisplayField> fields;
    for (const QString& name : names) {
        DisplayField field;
        field.name = name;
        field.currency = sql::FieldType(table, name) == QLatin1String("CURRENCY");
        if (field.currency) {
            field.numberFormat = sql::NumberFormat(table, name);
            field.prefix = sql::FieldAttribute(table, name, 1);
            field.suffix = sql::FieldAttribute(table, name, 2);
        }
        fields << field;
    }
    return fields;
}

int columnOf(const sql::ResultSet& rows, const QString& field)
{
    const int column = rows.columnIndex(field);
    if (column < 0)
        throw sql::SqlError(QStringLiteral("Field '%1' not found").arg(field));
    return column;
}

// A numeric value as it comes; a text read with the program's number settings.
std::optional<double> numberOf(const sql::ResultSet& rows, int column)
{
    try {
        return rows.asFloat(column);
    } catch (const sql::SqlError&) {
        double value = 0;
        if (rtl::TryStrToFloat(rows.asString(column).toStdU16String(), value))
            return value;
        return std::nullopt;
    }
}

QString valueText(const sql::ResultSet& rows, const DisplayField& field)
{
    const int column = columnOf(rows, field.name);
    const QString text = rows.asString(column);
    if (!field.currency || text.isEmpty())
        return text;
    const std::optional<double> number = numberOf(rows, column);
    if (!number)
        return text;
    return field.prefix + QString::fromStdU16String(rtl::FormatFloat(field.numberFormat.toStdU16String(), *number))
        + field.suffix;
}

// The item text of the current row: the value of a single field, or the
// template with each field's value put in.
QString rowText(const sql::ResultSet& rows, const QString& fieldOrTemplate, const QList<DisplayField>& fields)
{
    if (!IsDisplayTemplate(fieldOrTemplate))
        return fields.isEmpty() ? QString() : valueText(rows, fields.first());
    QString text = fieldOrTemplate;
    for (const DisplayField& field : fields)
        text = FillTemplate(text, field.name, valueText(rows, field));
    return text;
}

} // namespace

// What a searchable list needs of Qt's widgets: the editor of an editable
// style, connected as soon as the combo box gets one (the loader may make it
// editable after Searchable), and the typing done while the list is open,
// which goes to the editor rather than to the list's own item search.
class TdbComboBox::SearchWatch : public QObject {
public:
    explicit SearchWatch(TdbComboBox* combo) : QObject(combo), m_combo(combo) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The new child is not fully built yet: look for the editor once it is.
        if (watched == m_combo->Combo() && event->type() == QEvent::ChildAdded)
            QTimer::singleShot(0, m_combo, [combo = m_combo] { combo->connectSearchEditor(); });
        if (watched == m_combo->Combo()->view() && event->type() == QEvent::KeyPress)
            return forwardTyping(static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    bool forwardTyping(QKeyEvent* key)
    {
        QLineEdit* editor = m_combo->Combo()->lineEdit();
        if (!m_combo->Searchable() || m_combo->MultiSelect() || !editor)
            return false;
        static const QList<int> editingKeys = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,
                                               Qt::Key_Right,     Qt::Key_Home,   Qt::Key_End};
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint();
        if (!typed && !editingKeys.contains(key->key()))
            return false;
        QCoreApplication::sendEvent(editor, key);
        return true;
    }

    TdbComboBox* m_combo;
};

TdbComboBox::TdbComboBox(vcl::TComponent* owner)
    : TCheckComboBox(owner), m_storedItems(std::make_unique<rtl::TStringList>())
{
    SetStyle(vcl::csDropDownList);
    SetText(QString());
    m_searchWatch = new SearchWatch(this);
    Combo()->installEventFilter(m_searchWatch);
    Combo()->view()->installEventFilter(m_searchWatch);
    m_storedItems->OnChange = [this](rtl::TStringList&) {
        if (!m_syncingStored && m_Searchable)
            filterItems(DroppedDown() && Combo()->lineEdit() ? Combo()->lineEdit()->text() : QString());
    };
}

// The watch goes first: the widgets still send events while the base
// classes take them down, and it must not see a half-destroyed combo box.
TdbComboBox::~TdbComboBox()
{
    delete m_searchWatch;
}

void TdbComboBox::SetFirstEmptyItem(bool on)
{
    m_firstEmpty = on;
    SetTopEmptyItem(on);
}

QString TdbComboBox::dbGetTableName() const
{
    return LookupTableOf(dbForeignKey());
}

QString TdbComboBox::dbForeignKeyShort() const
{
    const qsizetype dot = dbForeignKey().indexOf(QLatin1Char('.'));
    return dot < 0 ? dbForeignKey() : dbForeignKey().mid(dot + 1);
}

rtl::TStrings* TdbComboBox::StoredItems() const
{
    return m_storedItems.get();
}

void TdbComboBox::addStoredItem(int id, const QString& text)
{
    m_syncingStored = true;
    m_storedItems->AddObject(text.toStdU16String(), id);
    m_syncingStored = false;
}

void TdbComboBox::dbAddRecord(int id, const QString& text)
{
    // Qt selects the first item put into an empty list; this list does not.
    const int selected = ItemIndex();
    Items()->AddObject(text.toStdU16String(), id);
    if (selected < 0)
        SetItemIndex(-1);
    addStoredItem(id, text);
}

void TdbComboBox::dbEditRecord(int id, const QString& text)
{
    const int index = Combo()->findData(qlonglong(id));
    if (index >= 0)
        Combo()->setItemText(index, text);
}

void TdbComboBox::dbDeleteRecord(int id)
{
    const int index = Combo()->findData(qlonglong(id));
    if (index >= 0)
        Combo()->removeItem(index);
}

int TdbComboBox::dbIndexToID(int index) const
{
    return index >= 0 && index < GetCount() ? int(Combo()->itemData(index).toLongLong()) : -1;
}

int TdbComboBox::dbItemID() const
{
    return dbIndexToID(ItemIndex());
}

void TdbComboBox::SetdbItemID(int id)
{
    SetItemIndex(-1);
    if (id != -1)
        SetItemIndex(Combo()->findData(qlonglong(id)));
}

QString TdbComboBox::sqlValue() const
{
    const int id = dbItemID();
    return id == -1 ? QStringLiteral("NULL") : QString::number(id);
}

QList<int> TdbComboBox::CheckedIds() const
{
    QList<int> ids;
    for (int i = TopEmptyItem() ? 1 : 0; i < GetCount(); ++i)
        if (ItemsChecked(i))
            ids << dbIndexToID(i);
    return ids;
}

void TdbComboBox::Clear()
{
    Items()->Clear();
    checkedFlags();
    m_syncingStored = true;
    m_storedItems->Clear();
    m_syncingStored = false;
    refreshCaption();
}

void TdbComboBox::DoOnChange()
{
    Change();
}

void TdbComboBox::dbUpdate()
{
    if (dbForeignKey().isEmpty() || dbField().isEmpty())
        return;
    const int remembered = dbItemID();
    Clear();

    const QString table = dbGetTableName();
    const QList<DisplayField> fields = describeFields(table, DisplayFieldsOf(dbField()));
    QStringList names;
    QStringList order;
    for (const DisplayField& field : fields) {
        names << field.name;
        order << (isCalcField(table, field.name) ? Quoted(field.name)
                                                 : Quoted(table) + QLatin1Char('.') + Quoted(field.name));
    }
    QString statement = QStringLiteral("SELECT id, ") + sql::ExpandCalcColumns(displayColumns(table, names), false)
        + QStringLiteral(" FROM ") + Quoted(table);
    if (!dbFilter().isEmpty())
        statement += QStringLiteral(" WHERE ") + dbFilter();
    if (dbSort())
        statement += QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(','));

    try {
        const std::unique_ptr<sql::ResultSet> rows = sql::db().active().query(statement);
        if (FirstEmptyItem())
            dbAddRecord(-1, QString());
        for (bool more = rows->first(); more; more = rows->next())
            dbAddRecord(int(rows->asInteger(0)), rowText(*rows, dbField(), fields));
    } catch (const sql::SqlError& error) {
        ShowControlSqlError({this, error.message(), statement, true, QString()});
    }

    SetItemIndex(dbDefaultID() != 0 ? dbDefaultID() : -1);
    if (remembered != -1)
        SetdbItemID(remembered);
    refreshCaption();
}

void TdbComboBox::dbSQLExecute(const QString& sqlText)
{
    std::unique_ptr<sql::ResultSet> rows;
    try {
        rows = sql::db().active().query(sqlText);
    } catch (const sql::SqlError& error) {
        ShowControlSqlError({this, error.message(), sqlText, false, QStringLiteral("dbSQLExecute")});
        return;
    }
    Clear();
    if (rows->rowCount() == 0 || rows->columnCount() == 0)
        return;
    const int idColumn = rows->columnIndex(QStringLiteral("id"));
    const int textColumn = idColumn == 0 ? 1 : 0;
    dbAddRecord(-1, QString());
    if (textColumn >= rows->columnCount())
        return;
    for (bool more = rows->first(); more; more = rows->next())
        dbAddRecord(idColumn >= 0 ? int(rows->asInteger(idColumn)) : -1, rows->asString(textColumn));
}

QList<TdbComboBox*> TdbComboBox::ChildCombos() const
{
    QList<TdbComboBox*> children;
    const vcl::TComponent* form = Owner();
    if (!form)
        return children;
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* combo = dynamic_cast<TdbComboBox*>(form->Components(i)); combo && combo->dbParentCombo() == Name())
            children << combo;
    return children;
}

void TdbComboBox::FillFromParent(const QString& parentKey, int parentId)
{
    Clear();
    if (dbForeignKey().isEmpty() || dbField().isEmpty())
        return;
    const QString table = dbGetTableName();
    const QStringList names = DisplayFieldsOf(dbField());
    QStringList order;
    for (const QString& name : names)
        if (!isCalcField(table, name))
            order << Quoted(table) + QLatin1Char('.') + Quoted(name);
    QString statement = QStringLiteral("SELECT id, ") + sql::ExpandCalcColumns(displayColumns(table, names), false)
        + QStringLiteral(" FROM ") + Quoted(table) + QStringLiteral(" WHERE ") + parentKey + QLatin1Char('=')
        + QString::number(parentId);
    if (!dbFilter().isEmpty())
        statement += QStringLiteral(" AND ") + dbFilter();
    if (dbSort() && !order.isEmpty())
        statement += QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(','));

    const std::unique_ptr<sql::ResultSet> rows = sql::db().active().query(statement);
    QList<DisplayField> fields;
    for (const QString& name : names) {
        DisplayField field;
        field.name = name;
        fields << field;
    }
    for (bool more = rows->first(); more; more = rows->next())
        dbAddRecord(int(rows->asInteger(0)), rowText(*rows, dbField(), fields));
    refreshCaption();
}

void TdbComboBox::RefillChildren()
{
    for (TdbComboBox* child : ChildCombos()) {
        TdbComboBox* parent = this;
        for (TdbComboBox* combo = child; combo;) {
            QString key = parent->dbForeignKeyShort();
            if (!key.startsWith(QLatin1String("id_")))
                key.prepend(QLatin1String("id_"));
            combo->FillFromParent(key, parent->dbItemID());
            // A list that names no table has nothing to pass down.
            if (combo->dbForeignKey().isEmpty() || combo->dbField().isEmpty())
                break;
            const QList<TdbComboBox*> grandChildren = combo->ChildCombos();
            parent = combo;
            combo = grandChildren.isEmpty() ? nullptr : grandChildren.first();
        }
    }
}

void SetLinkedComboBoxValue(TdbComboBox* child, int itemId)
{
    if (!child)
        return;
    auto parentOf = [](const TdbComboBox* combo) -> TdbComboBox* {
        if (combo->dbParentCombo().isEmpty() || !combo->Owner())
            return nullptr;
        return dynamic_cast<TdbComboBox*>(combo->Owner()->FindComponent(combo->dbParentCombo()));
    };
    TdbComboBox* combo = child;
    int value = itemId;
    int parentValue = 0;
    for (TdbComboBox* parent = parentOf(combo); parent; parent = parentOf(combo)) {
        const QString key = parent->dbForeignKeyShort();
        const std::unique_ptr<sql::ResultSet> rows = sql::db().active().query(
            QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") + Quoted(combo->dbGetTableName())
            + QStringLiteral(" WHERE id=") + QString::number(value));
        if (rows->first()) {
            bool ok = false;
            parentValue = rows->asString(0).toInt(&ok);
            if (!ok)
                parentValue = -1;
        }
        combo->FillFromParent(key, parentValue);
        combo->SetdbItemID(value);
        value = parentValue;
        combo = parent;
    }
    combo->SetdbItemID(value);
}

void TdbComboBox::connectSearchEditor()
{
    QLineEdit* editor = Combo()->lineEdit();
    if (!editor || editor->property("zentraSearch").toBool())
        return;
    editor->setProperty("zentraSearch", true);
    QObject::connect(editor, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_Searchable || MultiSelect())
            return;
        filterItems(text);
        if (!DroppedDown())
            SetDroppedDown(true);
    });
}

void TdbComboBox::filterItems(const QString& text)
{
    if (m_filtering)
        return;
    m_filtering = true;
    QLineEdit* editor = Combo()->lineEdit();
    const QString shown = editor ? editor->text() : QString();
    const int cursor = editor ? editor->cursorPosition() : 0;
    const int selectionStart = editor ? editor->selectionStart() : -1;
    const int selectionLength = editor ? int(editor->selectedText().size()) : 0;

    Items()->Clear();
    for (int i = 0; i < m_storedItems->Count(); ++i) {
        const QString item = QString::fromStdU16String(m_storedItems->Get(i));
        if (text.isEmpty() || item.contains(text, Qt::CaseInsensitive))
            Items()->AddObject(item.toStdU16String(), m_storedItems->GetObject(i));
    }
    SetItemIndex(-1);

    if (editor) {
        editor->setText(shown);
        if (selectionStart >= 0 && selectionLength > 0)
            editor->setSelection(selectionStart, selectionLength);
        else
            editor->setCursorPosition(cursor);
    }
    m_filtering = false;
}

void TdbComboBox::listClosed()
{
    TCheckComboBox::listClosed();
    if (!m_Searchable || MultiSelect() || m_filtering)
        return;
    // Qt reports the chosen item after the list has closed: the full list
    // returns once that choice is made.
    QTimer::singleShot(0, this, [this] {
        const int id = dbItemID();
        const QString shown = Combo()->lineEdit() ? Combo()->lineEdit()->text() : QString();
        filterItems(QString());
        SetdbItemID(id);
        if (id == -1 && Combo()->lineEdit())
            Combo()->lineEdit()->setText(shown);
        DoOnChange();
    });
}

const vcl::ClassInfo& TdbComboBox::staticClassInfo()
{
    using T = TdbComboBox;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TdbComboBox", &TCheckComboBox::staticClassInfo())
        ZENTRA_PROPERTY(T, dbForeignKey)
        ZENTRA_PROPERTY(T, dbField)
        .readOnly("dbGetTableName", &T::dbGetTableName)
        .readOnly("dbForeignKeyShort", &T::dbForeignKeyShort)
        ZENTRA_PROPERTY(T, dbDefaultID)
        ZENTRA_PROPERTY(T, dbParentCombo)
        ZENTRA_PROPERTY(T, dbFilter)
        ZENTRA_PROPERTY(T, dbIncremSearch)
        ZENTRA_PROPERTY(T, dbSort)
        ZENTRA_PROPERTY(T, FirstEmptyItem)
        ZENTRA_PROPERTY(T, Searchable)
        .strings("StoredItems", &T::StoredItems)
        ZENTRA_PROPERTY(T, dbItemID)
        .readOnly("sqlValue", &T::sqlValue)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbOnChange)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnCloseUp)
        ZENTRA_PROPERTY(T, dbOnDoubleClick)
        ZENTRA_PROPERTY(T, dbOnDropDown)
        ZENTRA_PROPERTY(T, dbOnEnter)
        ZENTRA_PROPERTY(T, dbOnExit)
        ZENTRA_PROPERTY(T, dbOnKeyDown)
        ZENTRA_PROPERTY(T, dbOnKeyPress)
        ZENTRA_PROPERTY(T, dbOnKeyUp)
        ZENTRA_PROPERTY(T, dbOnMouseEnter)
        ZENTRA_PROPERTY(T, dbOnMouseLeave)
        .method("Clear", "procedure Clear", [](T& c, QVariantList&) { c.Clear(); return QVariant(); })
        .method("DoOnChange", "procedure DoOnChange", [](T& c, QVariantList&) { c.DoOnChange(); return QVariant(); })
        .method("dbAddRecord", "procedure dbAddRecord(id: integer; s: string)",
                [](T& c, QVariantList& a) { c.dbAddRecord(a.value(0).toInt(), a.value(1).toString()); return QVariant(); })
        .method("dbEditRecord", "procedure dbEditRecord(id: integer; s: string)",
                [](T& c, QVariantList& a) { c.dbEditRecord(a.value(0).toInt(), a.value(1).toString()); return QVariant(); })
        .method("dbDeleteRecord", "procedure dbDeleteRecord(id: integer)",
                [](T& c, QVariantList& a) { c.dbDeleteRecord(a.value(0).toInt()); return QVariant(); })
        .method("dbSQLExecute", "procedure dbSQLExecute(s: string)",
                [](T& c, QVariantList& a) { c.dbSQLExecute(a.value(0).toString()); return QVariant(); })
        .method("dbIndexToID", "function dbIndexToID(index: integer): integer",
                [](T& c, QVariantList& a) { return QVariant(c.dbIndexToID(a.value(0).toInt())); })
        .method("dbUpdate", "procedure dbUpdate", [](T& c, QVariantList&) { c.dbUpdate(); return QVariant(); })
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
