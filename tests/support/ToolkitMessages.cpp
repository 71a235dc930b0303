#include "support/ToolkitMessages.h"

#include <gtest/gtest.h>
#include <glib.h>

namespace {

// What the toolkit says about the test machine, not about our windows.
struct OutsideCause
{
    const char* domain;
    const char* messageStart;
};

const OutsideCause kOutsideCauses[] = {
    // GTK's accessibility bridge looks for the desktop's accessibility bus,
    // which a bare X server for tests has none of.
    {"dbind", "Couldn't connect to accessibility bus"},
};

GLogFunc g_printer = nullptr;

void CheckToolkitMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data)
{
    if (g_printer)
        g_printer(domain, level, message, data);
    if (!(level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)))
        return;
    const std::string domainText = domain ? domain : "";
    const std::string messageText = message ? message : "";
    if (IsOutsideCause(domainText, messageText))
        return;
    ADD_FAILURE() << "toolkit " << ((level & G_LOG_LEVEL_CRITICAL) ? "critical" : "warning") << " ["
                  << domainText << "]: " << messageText;
}

}  // namespace

bool IsOutsideCause(const std::string& domain, const std::string& message)
{
    for (const OutsideCause& cause : kOutsideCauses)
    {
        if (domain == cause.domain && message.rfind(cause.messageStart, 0) == 0)
            return true;
    }
    return false;
}

void FailOnToolkitWarnings()
{
    g_printer = g_log_set_default_handler(CheckToolkitMessage, nullptr);
}
