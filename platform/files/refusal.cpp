// The one hook refused files are reported through.
#include "platform/files/refusal.h"

namespace {

RefusalHook g_refusalHook = nullptr;

}  // namespace

void SetRefusalHook(RefusalHook hook) {
    g_refusalHook = hook;
}

void ReportRefusal(const char* file, const char* why) {
    if (g_refusalHook != nullptr) {
        g_refusalHook(file != nullptr ? file : "", why != nullptr ? why : "");
    }
}
