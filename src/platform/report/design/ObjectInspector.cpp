/*
 * Shows and edits the properties of one thing in the designer: the inspected object if the
 * document has it, else the inspected band, else the current page, each on its own page of a
 * stacked widget. Object edits go through changeObject and band options through changeBand, which
 * copy the item, change the copy and hand it back to the document. Band height, dataset, group
 * condition, paper and margins go straight to their own document calls. refresh() writes the
 * document's values back into the widgets with all their signals blocked, so loading values never
 * issues a command. object_ and band_ are only names and are looked up again on each edit, so an
 * edit to a name the document no longer has does nothing.
 */
#include "platform/report/design/ObjectInspector.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>

namespace report::design {

namespace {

// The range starts at 0, so negative values can't be entered. With keyboard tracking off, typing
// emits valueChanged only on Enter or focus loss, not once per keystroke, so each typed number
// becomes one document command instead of one per digit.
QDoubleSpinBox* spin(double max, int decimals = 1)
{
    auto* box = new QDoubleSpinBox;
    box->setRange(0, max);
    box->setDecimals(decimals);
    box->setKeyboardTracking(false);
    return box;
}

QComboBox* combo(const QStringList& items)
{
    auto* box = new QComboBox;
    box->addItems(items);
    return box;
}

// An invalid colour means "none": the button reads "none" and loses its style sheet. A valid
// colour shows its name, such as "#ff0000", and paints the button background with it.
void showColor(QPushButton* button, const QColor& color)
{
    button->setText(color.isValid() ? color.name() : QObject::tr("none"));
    button->setStyleSheet(color.isValid() ? QStringLiteral("background:%1").arg(color.name()) : QString());
}

// The style's pixel size is rounded and clamped to at least 1 pixel, so the font always gets a
// positive pixel size.
QFont qtFont(const FontStyle& f)
{
    QFont font(f.name);
    font.setPixelSize(qMax(1, qRound(f.pixelSize())));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}

// Fonts from the font dialog usually carry a point size, and then pixelSize() is not positive.
// Points are turned into pixels at 96 dpi, so 12 pt becomes 16 px and is stored as height -16. The
// colour is not touched, so the object's font colour survives a font change.
void takeFont(FontStyle& f, const QFont& font)
{
    f.name = font.family();
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
    f.height = -qRound(pixels);
    f.bold = font.bold();
    f.italic = font.italic();
    f.underline = font.underline();
    f.strikeOut = font.strikeOut();
}

// The reverse of takeFont's conversion at 96 dpi: 16 px is shown as "Arial, 12 pt, bold". Only
// bold and italic are listed; underline and strike-out are not shown.
QString fontText(const FontStyle& f)
{
    return QStringLiteral("%1, %2 pt%3%4").arg(f.name).arg(qRound(f.pixelSize() * 72 / 96))
        .arg(f.bold ? QObject::tr(", bold") : QString(), f.italic ? QObject::tr(", italic") : QString());
}

// A row of widgets as one form field.
QWidget* row(std::initializer_list<QWidget*> widgets)
{
    // Zero margins keep a row of widgets lined up with the single-widget fields of the form.
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    return holder;
}

} // namespace

// The pages are added in the order object, band, page, so their indexes are 0, 1 and 2; refresh()
// switches pages by these indexes.
ObjectInspector::ObjectInspector(ReportDocument& document, QWidget* parent) : QWidget(parent), doc_(document)
{
    pages_ = new QStackedWidget(this);
    pages_->addWidget(buildObjectPage());
    pages_->addWidget(buildBandPage());
    pages_->addWidget(buildPagePage());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(pages_);
    layout->addStretch();
    // Names for finding the editors (tests, style sheets).
    const std::pair<QWidget*, const char*> named[] = {
        {text_, "text"}, {frameLeft_, "frameLeft"}, {hAlign_, "hAlign"}, {stretch_, "stretch"},
        {highlight_, "highlight"}, {condition_, "condition"}, {dataSet_, "dataSet"}, {marginLeft_, "marginLeft"},
        {left_, "left"}};
    // The naming has to come after the build calls, because those calls create the widgets named
    // here.
    for (const auto& [widget, name] : named)
        widget->setObjectName(QLatin1String(name));
    // With empty names neither an object nor a band is found, so the inspector starts on the page
    // properties.
    inspect({}, {});
}

QWidget* ObjectInspector::buildObjectPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    objectName_ = new QLabel;
    form->addRow(tr("Name"), objectName_);
    left_ = spin(10000);
    top_ = spin(10000);
    width_ = spin(10000);
    height_ = spin(10000);
    form->addRow(tr("Left, top"), row({left_, top_}));
    form->addRow(tr("Width, height"), row({width_, height_}));
    // Any one of the four boxes writes all four values into the object, so a single command
    // carries the whole geometry.
    for (QDoubleSpinBox* box : {left_, top_, width_, height_})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] {
            changeObject([this](ReportObject& o) {
                o.left = left_->value();
                o.top = top_->value();
                o.width = width_->value();
                o.height = height_->value();
            });
        });
    text_ = new QLineEdit;
    auto* expression = new QToolButton;
    expression->setText(QStringLiteral("..."));
    expression->setToolTip(tr("Expression editor"));
    form->addRow(tr("Text"), row({text_, expression}));
    // editingFinished commits the text only on Enter or focus loss, not on each keystroke.
    connect(text_, &QLineEdit::editingFinished, this, [this] { changeObject([this](ReportObject& o) { o.text = text_->text(); }); });
    // The editor starts from the object's stored text. Nothing happens when no object is inspected
    // or when no editExpression hook is set. A cancelled editor returns nothing and leaves the
    // object as it is.
    connect(expression, &QToolButton::clicked, this, [this] {
        const ReportObject* o = doc_.object(object_);
        if (!o || !editExpression)
            return;
        if (const auto text = editExpression(o->text))
            changeObject([&](ReportObject& x) { x.text = *text; });
    });

    font_ = new QPushButton;
    fontColor_ = new QPushButton;
    form->addRow(tr("Font"), row({font_, fontColor_}));
    connect(font_, &QPushButton::clicked, this, [this] {
        const ReportObject* o = doc_.object(object_);
        if (!o)
            return;
        bool ok = false;
        // The dialog starts from the object's current font; the change is applied only when the
        // dialog is accepted.
        const QFont font = QFontDialog::getFont(&ok, qtFont(o->font), this);
        if (ok)
            changeObject([&](ReportObject& x) { takeFont(x.font, font); });
    });
    // field returns a reference to one colour of a ReportObject. It is used to read the current
    // colour from a copy, since o is const, and later to write the chosen colour in changeObject.
    // A "none" colour opens the dialog at white. A cancelled dialog returns an invalid colour, so
    // nothing changes.
    auto colorEdit = [this](QPushButton* button, std::function<QColor&(ReportObject&)> field) {
        connect(button, &QPushButton::clicked, this, [this, field] {
            const ReportObject* o = doc_.object(object_);
            if (!o)
                return;
            ReportObject copy = *o;
            const QColor color = QColorDialog::getColor(field(copy).isValid() ? field(copy) : QColor(Qt::white), this);
            if (color.isValid())
                changeObject([&](ReportObject& x) { field(x) = color; });
        });
    };
    colorEdit(fontColor_, [](ReportObject& o) -> QColor& { return o.font.color; });

    fill_ = new QPushButton;
    noFill_ = new QCheckBox(tr("none"));
    form->addRow(tr("Fill"), row({fill_, noFill_}));
    colorEdit(fill_, [](ReportObject& o) -> QColor& { return o.fill; });
    // No earlier fill is kept, so unticking "none" always sets white.
    connect(noFill_, &QCheckBox::clicked, this, [this](bool none) {
        changeObject([none](ReportObject& o) { o.fill = none ? QColor() : QColor(Qt::white); });
    });

    frameLeft_ = new QCheckBox(tr("left"));
    frameTop_ = new QCheckBox(tr("top"));
    frameRight_ = new QCheckBox(tr("right"));
    frameBottom_ = new QCheckBox(tr("bottom"));
    form->addRow(tr("Frame"), row({frameLeft_, frameTop_, frameRight_, frameBottom_}));
    frameWidth_ = spin(20, 2);
    frameStyle_ = combo({tr("Solid"), tr("Dash"), tr("Dot"), tr("Dash dot"), tr("Dash dot dot"), tr("Double")});
    frameColor_ = new QPushButton;
    form->addRow(tr("Frame line"), row({frameWidth_, frameStyle_, frameColor_}));
    // Every frame field except the colour is written from the widgets on any of their edits; the
    // colour has its own button. The style combo's index is cast straight to Frame::Style, so its
    // items must stay in the order of that enumeration.
    auto applyFrame = [this] {
        changeObject([this](ReportObject& o) {
            o.frame.left = frameLeft_->isChecked();
            o.frame.top = frameTop_->isChecked();
            o.frame.right = frameRight_->isChecked();
            o.frame.bottom = frameBottom_->isChecked();
            o.frame.width = frameWidth_->value();
            o.frame.style = Frame::Style(frameStyle_->currentIndex());
        });
    };
    for (QCheckBox* box : {frameLeft_, frameTop_, frameRight_, frameBottom_})
        connect(box, &QCheckBox::clicked, this, applyFrame);
    connect(frameWidth_, &QDoubleSpinBox::valueChanged, this, applyFrame);
    // activated fires only on a user's choice, not when refresh() sets the index.
    connect(frameStyle_, &QComboBox::activated, this, applyFrame);
    colorEdit(frameColor_, [](ReportObject& o) -> QColor& { return o.frame.color; });

    // Both indexes are cast directly to HAlign and VAlign, so these item orders must match those
    // enumerations.
    hAlign_ = combo({tr("Left"), tr("Right"), tr("Center"), tr("Block")});
    vAlign_ = combo({tr("Top"), tr("Bottom"), tr("Center")});
    form->addRow(tr("Alignment"), row({hAlign_, vAlign_}));
    connect(hAlign_, &QComboBox::activated, this, [this](int i) { changeObject([i](ReportObject& o) { o.hAlign = HAlign(i); }); });
    connect(vAlign_, &QComboBox::activated, this, [this](int i) { changeObject([i](ReportObject& o) { o.vAlign = VAlign(i); }); });

    // The index is cast to DisplayFormat::Kind. Both the kind and the format string are written on
    // either edit.
    formatKind_ = combo({tr("Text"), tr("Number"), tr("Date and time"), tr("Boolean")});
    formatStr_ = new QLineEdit;
    formatStr_->setPlaceholderText(QStringLiteral("%2.2n"));
    form->addRow(tr("Format"), row({formatKind_, formatStr_}));
    auto applyFormat = [this] {
        changeObject([this](ReportObject& o) {
            o.displayFormat.kind = DisplayFormat::Kind(formatKind_->currentIndex());
            o.displayFormat.formatStr = formatStr_->text();
        });
    };
    connect(formatKind_, &QComboBox::activated, this, applyFormat);
    connect(formatStr_, &QLineEdit::editingFinished, this, applyFormat);

    highlight_ = new QLineEdit;
    highlight_->setPlaceholderText(tr("condition"));
    highlightColor_ = new QPushButton;
    form->addRow(tr("Highlight"), row({highlight_, highlightColor_}));
    // The first highlight condition; an empty one removes it.
    connect(highlight_, &QLineEdit::editingFinished, this, [this] {
        changeObject([this](ReportObject& o) {
            const QString condition = highlight_->text().trimmed();
            if (condition.isEmpty()) {
                if (!o.highlights.isEmpty())
                    o.highlights.removeFirst();
            } else if (o.highlights.isEmpty()) {
                // A new highlight starts with the object's font, shown in red.
                Highlight h;
                h.condition = condition;
                h.font = o.font;
                h.font.color = Qt::red;
                o.highlights.append(h);
            } else {
                o.highlights.first().condition = condition;
            }
        });
    });
    // The colour button does nothing until a highlight condition exists. It edits the fill of the
    // first highlight only.
    connect(highlightColor_, &QPushButton::clicked, this, [this] {
        const ReportObject* o = doc_.object(object_);
        if (!o || o->highlights.isEmpty())
            return;
        const QColor color = QColorDialog::getColor(o->highlights.first().fill, this);
        if (color.isValid())
            changeObject([&](ReportObject& x) { x.highlights.first().fill = color; });
    });

    // The index is cast to StretchMode, so the item order must match that enumeration.
    stretch_ = combo({tr("Don't stretch"), tr("Actual height"), tr("Maximum height")});
    wordWrap_ = new QCheckBox(tr("word wrap"));
    form->addRow(tr("Stretch"), row({stretch_, wordWrap_}));
    connect(stretch_, &QComboBox::activated, this, [this](int i) {
        changeObject([i](ReportObject& o) { o.stretchMode = StretchMode(i); });
    });
    connect(wordWrap_, &QCheckBox::clicked, this, [this](bool on) { changeObject([on](ReportObject& o) { o.wordWrap = on; }); });
    return page;
}

QWidget* ObjectInspector::buildBandPage()
{
    auto* page = new QWidget;
    bandForm_ = new QFormLayout(page);
    bandName_ = new QLabel;
    bandForm_->addRow(tr("Band"), bandName_);
    bandHeight_ = spin(5000);
    bandForm_->addRow(tr("Height"), bandHeight_);
    // The height goes to resizeBand rather than through changeBand.
    connect(bandHeight_, &QDoubleSpinBox::valueChanged, this, [this](double h) { doc_.resizeBand(band_, h); });
    dataSet_ = new QComboBox;
    // The list is rebuilt from the report's datasets by refresh(). Being editable, the combo can
    // also show a name that is not in the list.
    dataSet_->setEditable(true);
    bandForm_->addRow(tr("Dataset"), dataSet_);
    connect(dataSet_, &QComboBox::activated, this, [this] { doc_.setBandDataSet(band_, dataSet_->currentText()); });
    condition_ = new QLineEdit;
    auto* expression = new QToolButton;
    expression->setText(QStringLiteral("..."));
    bandForm_->addRow(tr("Condition"), row({condition_, expression}));
    connect(condition_, &QLineEdit::editingFinished, this, [this] { doc_.setGroupCondition(band_, condition_->text()); });
    // This button edits whatever the condition field shows and writes the result back with
    // setGroupCondition.
    connect(expression, &QToolButton::clicked, this, [this] {
        if (editExpression)
            if (const auto text = editExpression(condition_->text()))
                doc_.setGroupCondition(band_, *text);
    });
    keepTogether_ = new QCheckBox(tr("keep together"));
    startNewPage_ = new QCheckBox(tr("start new page"));
    bandForm_->addRow(tr("Options"), row({keepTogether_, startNewPage_}));
    connect(keepTogether_, &QCheckBox::clicked, this, [this](bool on) { changeBand([on](Band& b) { b.keepTogether = on; }); });
    connect(startNewPage_, &QCheckBox::clicked, this, [this](bool on) { changeBand([on](Band& b) { b.startNewPage = on; }); });
    return page;
}

QWidget* ObjectInspector::buildPagePage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    paperWidth_ = spin(2000);
    paperHeight_ = spin(2000);
    orientation_ = combo({tr("Portrait"), tr("Landscape")});
    form->addRow(tr("Paper (mm)"), row({paperWidth_, paperHeight_}));
    form->addRow(tr("Orientation"), orientation_);
    marginLeft_ = spin(500);
    marginTop_ = spin(500);
    marginRight_ = spin(500);
    marginBottom_ = spin(500);
    form->addRow(tr("Margins left, top"), row({marginLeft_, marginTop_}));
    form->addRow(tr("Margins right, bottom"), row({marginRight_, marginBottom_}));
    for (QDoubleSpinBox* box : {paperWidth_, paperHeight_, marginLeft_, marginTop_, marginRight_, marginBottom_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &ObjectInspector::applyPage);
    // Turning the page swaps its sides.
    connect(orientation_, &QComboBox::activated, this, [this](int i) {
        const Page& p = doc_.page();
        // Choosing the orientation the page already has does nothing, so its sides are not swapped
        // twice.
        if (Orientation(i) == p.orientation)
            return;
        // Width and height are passed swapped, so a 210 × 297 portrait page becomes 297 × 210
        // landscape; the paper size code is kept.
        doc_.setPaper(p.paperHeight, p.paperWidth, Orientation(i), p.paperSize);
    });
    return page;
}

// All six boxes share this handler. A changed paper size is sent as a size of the user's own; only
// when the paper is unchanged are the four margins written. refresh() then re-reads the page, so
// the boxes show what the document actually holds.
void ObjectInspector::applyPage()
{
    const Page& p = doc_.page();
    if (paperWidth_->value() != p.paperWidth || paperHeight_->value() != p.paperHeight)
        doc_.setPaper(paperWidth_->value(), paperHeight_->value(), p.orientation, 256); // 256: a size of the user's own
    else
        doc_.setMargins(marginLeft_->value(), marginTop_->value(), marginRight_->value(), marginBottom_->value());
    refresh();
}

// The document receives the whole changed copy, never a partial change. If no object of that name
// exists, nothing happens.
void ObjectInspector::changeObject(const std::function<void(ReportObject&)>& change)
{
    const ReportObject* o = doc_.object(object_);
    if (!o)
        return;
    ReportObject copy = *o;
    change(copy);
    doc_.setObject(copy);
}

// Same as changeObject, applied to the inspected band.
void ObjectInspector::changeBand(const std::function<void(Band&)>& change)
{
    const Band* b = doc_.band(band_);
    if (!b)
        return;
    Band copy = *b;
    change(copy);
    doc_.setBand(copy);
}

void ObjectInspector::inspect(const QString& objectName, const QString& bandName)
{
    object_ = objectName;
    band_ = bandName;
    refresh();
}

void ObjectInspector::refresh()
{
    // Every child widget, across all three pages, gets a blocker. The vector keeps the blockers
    // alive until the function returns, whichever branch it leaves by, and then each widget's
    // previous blocking state comes back.
    const QList<QWidget*> all = findChildren<QWidget*>();
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QWidget* w : all)
        blockers.push_back(std::make_unique<QSignalBlocker>(w));

    // An object takes precedence over a band, and a band over the page.
    if (const ReportObject* o = doc_.object(object_)) {
        pages_->setCurrentIndex(0);
        objectName_->setText(QStringLiteral("%1 (%2)").arg(o->name, o->className));
        left_->setValue(o->left);
        top_->setValue(o->top);
        width_->setValue(o->width);
        height_->setValue(o->height);
        text_->setText(o->text);
        font_->setText(fontText(o->font));
        showColor(fontColor_, o->font.color);
        showColor(fill_, o->fill);
        noFill_->setChecked(!o->fill.isValid());
        frameLeft_->setChecked(o->frame.left);
        frameTop_->setChecked(o->frame.top);
        frameRight_->setChecked(o->frame.right);
        frameBottom_->setChecked(o->frame.bottom);
        frameWidth_->setValue(o->frame.width);
        frameStyle_->setCurrentIndex(int(o->frame.style));
        showColor(frameColor_, o->frame.color);
        hAlign_->setCurrentIndex(int(o->hAlign));
        vAlign_->setCurrentIndex(int(o->vAlign));
        formatKind_->setCurrentIndex(int(o->displayFormat.kind));
        formatStr_->setText(o->displayFormat.formatStr);
        highlight_->setText(o->highlights.isEmpty() ? QString() : o->highlights.first().condition);
        showColor(highlightColor_, o->highlights.isEmpty() ? QColor() : o->highlights.first().fill);
        stretch_->setCurrentIndex(int(o->stretchMode));
        wordWrap_->setChecked(o->wordWrap);
        return;
    }
    if (const Band* b = doc_.band(band_)) {
        pages_->setCurrentIndex(1);
        bandName_->setText(QStringLiteral("%1 (%2)").arg(b->name, b->className));
        bandHeight_->setValue(b->height);
        // The dataset list is rebuilt on each refresh, so datasets added to the report appear
        // here; setCurrentText then shows the band's dataset.
        dataSet_->clear();
        for (const DataSetRef& d : doc_.report().dataSets)
            dataSet_->addItem(d.userName);
        dataSet_->setCurrentText(b->dataSet);
        condition_->setText(b->condition);
        keepTogether_->setChecked(b->keepTogether);
        startNewPage_->setChecked(b->startNewPage);
        // The dataset row is shown only for data bands, and the condition row only for group
        // headers. The condition row is found through condition_'s parent widget, because
        // condition_ sits inside a row holder.
        bandForm_->setRowVisible(dataSet_, b->isData());
        bandForm_->setRowVisible(condition_->parentWidget(), b->kind == BandKind::GroupHeader);
        return;
    }
    // Reached when neither name matches: the page properties are shown.
    const Page& p = doc_.page();
    pages_->setCurrentIndex(2);
    paperWidth_->setValue(p.paperWidth);
    paperHeight_->setValue(p.paperHeight);
    orientation_->setCurrentIndex(int(p.orientation));
    marginLeft_->setValue(p.leftMargin);
    marginTop_->setValue(p.topMargin);
    marginRight_->setValue(p.rightMargin);
    marginBottom_->setValue(p.bottomMargin);
}

} // namespace report::design
