#pragma once
// The properties of what is selected in the designer: an object (position,
// text, font, frame, fill, alignment, format, highlight, stretch), a band
// (height, dataset, group condition, page options) or, with nothing
// selected, the page (paper and margins). Every edit is a document command.
#include "platform/report/design/ReportDocument.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace report::design {

class ObjectInspector : public QWidget {
    Q_OBJECT
public:
    explicit ObjectInspector(ReportDocument& document, QWidget* parent = nullptr);

    // Shows the object, else the band, else the page.
    void inspect(const QString& objectName, const QString& bandName);
    // Re-reads the values shown (after any change of the document).
    void refresh();
    // Opens the expression editor on a text; returns the edited text, or nothing when cancelled.
    std::function<std::optional<QString>(const QString& text)> editExpression;

private:
    ReportDocument& doc_;
    QString object_, band_;
    QStackedWidget* pages_;
    // Object
    QLabel* objectName_;
    QDoubleSpinBox *left_, *top_, *width_, *height_;
    QLineEdit* text_;
    QPushButton *font_, *fontColor_, *fill_, *frameColor_, *highlightColor_;
    QCheckBox *noFill_, *frameLeft_, *frameTop_, *frameRight_, *frameBottom_, *wordWrap_;
    QDoubleSpinBox* frameWidth_;
    QComboBox *frameStyle_, *hAlign_, *vAlign_, *formatKind_, *stretch_;
    QLineEdit *formatStr_, *highlight_;
    // Band
    QLabel* bandName_;
    QDoubleSpinBox* bandHeight_;
    QComboBox* dataSet_;
    QLineEdit* condition_;
    QCheckBox *keepTogether_, *startNewPage_;
    QFormLayout* bandForm_;
    // Page
    QDoubleSpinBox *paperWidth_, *paperHeight_, *marginLeft_, *marginTop_, *marginRight_, *marginBottom_;
    QComboBox* orientation_;

    QWidget* buildObjectPage();
    QWidget* buildBandPage();
    QWidget* buildPagePage();
    // Applies a change to a copy of the inspected object.
    void changeObject(const std::function<void(ReportObject&)>& change);
    void changeBand(const std::function<void(Band&)>& change);
    void applyPage();
};

} // namespace report::design
