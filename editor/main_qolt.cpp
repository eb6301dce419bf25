#include "editor/model_3x6.h"

#include <QApplication>
#include <QMainWindow>
#include <QString>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const auto& model = kModel3x6;
    QApplication::setApplicationName(
        QString::fromLatin1(model.APP_TITLE.data(), static_cast<qsizetype>(model.APP_TITLE.size())));
    QMainWindow w;
    w.setWindowTitle(
        QString::fromLatin1(model.MAIN_CAPTION.data(), static_cast<qsizetype>(model.MAIN_CAPTION.size())));
    w.show();
    return app.exec();
}
