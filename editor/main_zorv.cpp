#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("4x8 DSP Processor Editor V1.3");
    w.show();
    return app.exec();
}
