#pragma once
// The about box the host's "About" menu command shows modally.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace zentra {

class TfrmZentraAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZentraAbout(QWidget* parent = nullptr);

    // The product's web site that the link opens.
    static QString productSite();

    QLabel* Image1;
    QLabel* LinkLabel1;
    QLabel* Label2;
    QFrame* Bevel1;
    QPushButton* Button1;

    // Headless: answers at once as OK would.
    int exec() override;
};

} // namespace zentra
