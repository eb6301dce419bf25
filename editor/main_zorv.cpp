#include "editor/model_4x8.h"

#include <QApplication>
#include <QMainWindow>
#include <QString>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const auto& model = kModel4x8;
    QApplication::setApplicationName(
        QString::fromLatin1(model.APP_TITLE.data(), static_cast<qsizetype>(model.APP_TITLE.size())));
    QMainWindow w;
    w.setWindowTitle(
        QString::fromLatin1(model.MAIN_CAPTION.data(), static_cast<qsizetype>(model.MAIN_CAPTION.size())));
    w.show();
    return app.exec();
}
