#include "shell/MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    MDI hauptfenster;
    hauptfenster.show();
    return app.exec();
}
