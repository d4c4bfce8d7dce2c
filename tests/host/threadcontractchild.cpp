// Calls the service registry from a thread that does not own it. With assertions live the
// registry's thread contract must stop the process before the registry is touched.
#include "vaj/host/serviceregistry.h"

#include <QCoreApplication>
#include <QObject>
#include <thread>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    vaj::detail::ServiceRegistry registry;
    QObject service;
    std::thread other([&] { registry.registerService("test.Service", &service); });
    other.join();
    return 0;
}
