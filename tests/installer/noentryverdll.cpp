// A library that loads but has no VerInstallFile.

extern "C" __attribute__((visibility("default"))) int VersionLibraryWithoutEntry()
{
    return 0;
}
