#include "infrastructure/services/image/image_codecs.h"

#include "infrastructure/services/image/codecs/image_codec_table.h"

#include <dlfcn.h>

#include <stdexcept>

namespace paginor {

namespace {

constexpr const char *kModuleName = "libpaginor-codecs.so";

// The module lies beside this library, in the build folder as where it is installed.
std::string modulePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&modulePath), &info) && info.dli_fname) {
        const std::string library = info.dli_fname;
        const std::size_t slash = library.rfind('/');
        if (slash != std::string::npos)
            return library.substr(0, slash + 1) + kModuleName;
    }
    return kModuleName;
}

const ImageCodecTable &loadTable()
{
    void *module = dlopen(modulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        throw std::runtime_error(std::string("Não foi possível carregar o módulo de imagens: ") + dlerror());
    using Entry = const ImageCodecTable *(*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(module, kImageCodecTableSymbol));
    if (!entry)
        throw std::runtime_error(std::string("Módulo de imagens incompleto: ") + kModuleName);
    // Never unloaded: OpenCV keeps its codecs' state for the rest of the run.
    return *entry();
}

// Loaded once; a failed load is tried again at the next call.
const ImageCodecTable &table()
{
    static const ImageCodecTable &loaded = loadTable();
    return loaded;
}

} // namespace

cv::Mat ImageCodecs::decode(const cv::Mat &encoded, int flags)
{
    return table().decode(encoded, flags);
}

bool ImageCodecs::encode(const std::string &extension, const cv::Mat &image, std::vector<uchar> &bytes,
                         const std::vector<int> &parameters)
{
    return table().encode(extension, image, bytes, parameters);
}

bool ImageCodecs::load()
{
    try {
        table();
        return true;
    } catch (const std::runtime_error &) {
        return false;
    }
}

} // namespace paginor
