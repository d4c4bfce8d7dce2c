#include "vaj/app/application.h"

#include <QtPlugin>

Q_IMPORT_PLUGIN(HotkeyListenerPlugin)

int main(int argc, char** argv)
{
    vaj::internal::Application app(argc, argv);
    return app.run();
}
