#pragma once
// TWebBrowser for scripts: a browser they navigate, whose document they read
// and fill, with events for the download's start, status text and progress.
namespace pascal {
class Engine;
}

namespace zentra {

void registerWebBrowserClass(pascal::Engine& engine);

} // namespace zentra
