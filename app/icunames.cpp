// Where the embedded Firebird engine looks for ICU.
//
// On its first attach the engine's character-set code looks for ICU by trying versions 4.x to 7.x,
// twenty minor numbers each, under three file-name patterns until it reaches the installed 72
// ("libicuuc.so.72" read as version 7.2): about 480 bare library names, each searched along the
// loader's path with the loader's cache file mapped and unmapped again. That cost most of the start
// time (0.8 s of CPU). Firebird 3's configuration does not reach this search: fbintl.conf's
// icu_versions applies to collations, and the engine reads that file from its fixed folder anyway.
// The program already has the installed ICU loaded (Qt links it), so a bare ICU library name asked
// for here is looked up in that ICU's own folder only: one failed open for another version, the
// loaded library for the installed one. Every other dlopen goes on to the C library's as a tail
// call, so the C library still sees the real caller.

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>

namespace {

using DlopenFn = void* (*)(const char*, int);

// The folder of the loaded libicuuc, with its trailing "/"; empty when none is loaded.
const std::string& icuFolder()
{
    static const std::string folder = [] {
        std::string found;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* out) {
                const char* name = info->dlpi_name;
                const char* slash = name ? std::strrchr(name, '/') : nullptr;
                if (!slash || std::strncmp(slash + 1, "libicuuc.so.", 12) != 0)
                    return 0;
                static_cast<std::string*>(out)->assign(name, slash + 1);
                return 1;
            },
            &found);
        return found;
    }();
    return folder;
}

bool isBareIcuName(const char* file)
{
    return file && (std::strncmp(file, "libicuuc.so.", 12) == 0 || std::strncmp(file, "libicui18n.so.", 14) == 0);
}

}  // namespace

extern "C" void* dlopen(const char* file, int mode)
{
    static const auto next = reinterpret_cast<DlopenFn>(dlsym(RTLD_NEXT, "dlopen"));
    if (isBareIcuName(file) && !icuFolder().empty())
        return next((icuFolder() + file).c_str(), mode);
    return next(file, mode);
}
