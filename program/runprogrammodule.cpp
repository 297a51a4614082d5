#include "program/programmodule.h"

#include "platform/commandline.h"
#include "platform/programfile.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>

int RunProgramModule(int& argc, char** argv, HandOver& handOver, HeldDisplayConnection& display)
{
    const std::filesystem::path file = std::filesystem::path(ProgramFilePath()).parent_path() / ProgramModuleFile;
    // The module is bound in full as it loads (it is linked so), and the libraries
    // it brings are bound as each asks, as they would be at a program's start.
    // It is never unloaded (it is linked to stay), so the handle is kept to the
    // end of the process.
    void* module = ::dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    auto run = module != nullptr ? reinterpret_cast<RunOndulorFunction>(::dlsym(module, RunOndulorEntry)) : nullptr;
    if (run == nullptr) {
        const char* reason = ::dlerror();
        std::cerr << InvokedName(argc > 0 ? argv[0] : nullptr, "ondulor") << ": cannot load the program module: "
                  << (reason != nullptr ? reason : file.c_str()) << "\n";
        return 1;
    }
    return run(argc, argv, handOver, display);
}
