// libFuzzer target: the input bytes as the start-values argument of an overlay
// child. Reading them either gives values or throws std::invalid_argument,
// never anything else; values that were read survive writing and reading back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "overlay/overlay_start_values.h"

namespace {
using namespace orbalune;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "start_values_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // As the child reads its argument.
    const Json document = Json::parse(bytes, nullptr, false);
    if (document.is_discarded()) return 0;
    OverlayStartValues values;
    try {
        values = start_values_from_json(document);
    } catch (const std::invalid_argument&) {
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fail("an exception other than invalid_argument");
    }
    const Json written = start_values_to_json(values);
    const Json reparsed = Json::parse(written.dump(-1, ' ', true, Json::error_handler_t::replace), nullptr, false);
    if (reparsed.is_discarded()) fail("written start values do not parse");
    OverlayStartValues again;
    try {
        again = start_values_from_json(reparsed);
    } catch (const std::exception&) {
        fail("written start values are refused");
    }
    if (start_values_to_json(again) != start_values_to_json(values)) fail("start values change on a round trip");
    return 0;
}
