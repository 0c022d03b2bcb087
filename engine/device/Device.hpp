#pragma once
// What the game asks of the device it runs on: platform, screen, language, frame-rate
// cap, a stable id, and opening web pages. Headless runs record the pages asked for.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RuntimeService.hpp"

namespace engine {

class Runtime;

class Device : public RuntimeService {
public:
    // Hands an allowed address to the system's browser; true when it was handed over.
    // It must start the browser directly with the address as one argument, never a shell.
    using UrlOpener = std::function<bool(const std::string& url)>;

    explicit Device(Runtime& runtime);

    // "Linux" on this build; scenario scripts may pretend otherwise.
    const std::string& platformName() const { return platformName_; }
    void setPlatformName(std::string name) { platformName_ = std::move(name); }
    // The input's mobile-platform flag.
    bool isMobilePlatform() const;

    int screenWidth() const;
    int screenHeight() const;

    // A language name such as "English" or "ChineseSimplified"; from the locale
    // environment unless set.
    const std::string& systemLanguage() const { return systemLanguage_; }
    void setSystemLanguage(std::string language) { systemLanguage_ = std::move(language); }

    // Frames per second the game asks for; -1 is the platform default (any value <= 0 sets it).
    int targetFrameRate() const;
    void setTargetFrameRate(int fps);

    // Made once per device and kept in the data folder; never logged.
    const std::string& uniqueDeviceId();

    // Opens an http:// or https:// address; anything else is refused with an error line.
    // Every address opened is recorded in order.
    bool openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // The window layer sets one; without it (headless) addresses are only recorded.
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

private:
    Runtime& runtime_;
    std::string platformName_;
    std::string systemLanguage_;
    std::optional<std::string> deviceId_;
    std::vector<std::string> openedUrls_;
    UrlOpener opener_;
};

}  // namespace engine
