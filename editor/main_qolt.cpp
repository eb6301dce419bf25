#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("3x6 DSP Processor Editor V1.71");
    w.show();
    return app.exec();
}
