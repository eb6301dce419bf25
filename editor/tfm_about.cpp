/*
 * Builds a fixed-size About box that shows a product label, a version label and the legal notice
 * in a sunken panel, with a centred OK button below. The labels are set once, in the constructor.
 * Each showing moves the box to the centre of its screen, and OK closes it with result 1.
 */
#include "editor/tfm_about.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfmAbout::TfmAbout(const QString& productLabel, const QString& versionLabel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("fmAbout");
    setWindowTitle("About");

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    productName = new QLabel(productLabel, panel);
    productName->setObjectName("ProductName");
    version = new QLabel(versionLabel, panel);
    version->setObjectName("Version");
    copyright = new QLabel(kLegalNotice, panel);
    copyright->setObjectName("Copyright");
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(productName);
    panelLayout->addWidget(version);
    panelLayout->addWidget(copyright);

    okButton = new QPushButton("OK", this);
    okButton->setObjectName("OKButton");
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &TfmAbout::OKButtonClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    // The size hint fits the labels as given, and expandedTo keeps the box at least 300 by 160
    // even for short labels; setFixedSize then stops the user from resizing it.
    setFixedSize(sizeHint().expandedTo(QSize(300, 160)));
}

void TfmAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // frameGeometry includes the window frame, so moving its top-left centres the whole window,
    // title bar included, in the screen's available area. When screen() gives null the box stays
    // where it was placed.
    if (const QScreen* s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TfmAbout::OKButtonClick()
{
    // 1 is the value of QDialog::Accepted, so exec() returns Accepted.
    done(1);
}
