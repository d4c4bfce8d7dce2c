#include "vaj/app/application.h"

int main(int argc, char** argv)
{
    vaj::internal::Application app(argc, argv);
    return app.run();
}
