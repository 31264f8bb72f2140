#include "app/window/window_loop.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include <SDL.h>

#include "app/automation_stream.h"
#include "app/game_runtime.h"
#include "app/platform_system.h"
#include "app/window/audio_focus.h"
#include "app/window/frame_pacer.h"
#include "app/window/frontend_renderer.h"
#include "app/window/render_system.h"
#include "app/window/sdl_input_mapper.h"
#include "app/window/sdl_window.h"
#include "app/window/startup_error.h"
#include "app/window/video_settings.h"
#include "engine/automation/automation_server.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/xdg_open_launcher.h"

namespace app::window {
namespace {

class WindowLoop {
 public:
  explicit WindowLoop(const AppOptions& options)
      : _options(options),
        _unattended(options.automation || !options.screenshot.empty() || options.frames >= 0),
        _runtime(options) {}

  ~WindowLoop() {
    // The engine keeps the render system until it goes; it must not draw with a freed renderer.
    if (_render) _render->SetRenderer(nullptr);
    _runtime.Shutdown();
  }

  int Run() {
    std::string error;
    _video = VideoSettings::Resolve(_runtime.Platform().Settings(), _options);
    WindowConfig config;
    config.Width = _video.Width;
    config.Height = _video.Height;
    config.Fullscreen = _video.Fullscreen;
    // Unattended runs draw as fast as they can; their frame time is fixed anyway.
    config.Vsync = _video.Vsync && !_unattended;
    _window = SdlWindow::Create(config, error);
    if (!_window) return Fail(error);
    engine::LogInfo("window: " + _window->DriverDescription());
    _renderer = std::make_unique<FrontendRenderer>();
    if (!_renderer->Initialize(error)) return Fail("the renderer cannot start: " + error);

    engine::Application& application = _runtime.Platform().GetApplication();
    application.SetUrlLauncher(std::make_unique<engine::XdgOpenLauncher>());
    application.SetDisplayRefreshRate(_window->DisplayRefreshRate());
    _render = _runtime.GetEngine().AddSystem(std::make_unique<RenderSystem>());
    _render->SetRenderer(_renderer.get());
    _mapper = std::make_unique<SdlInputMapper>(_runtime.GetInput(), _options.touch);
    SyncSize();
    if (!_runtime.Start(error)) return Fail(error);
    _audio.SetAudio(&_runtime.Audio());
    if (_options.automation) return RunAutomation();

    const int frameLimit = !_options.screenshot.empty() && _options.frames < 1 ? 1 : _options.frames;
    auto last = FramePacer::Clock::now();
    int frames = 0;
    while (PumpEvents()) {
      SyncSize();
      ApplyPointerLock();
      auto now = FramePacer::Clock::now();
      double dt = _unattended ? _options.frameTime : std::chrono::duration<double>(now - last).count();
      last = now;
      _runtime.RunFrame(dt);
      ++frames;
      if (_runtime.QuitRequested() || (frameLimit >= 0 && frames >= frameLimit)) break;
      _window->SwapBuffers();
      if (!_unattended) Pace();
    }
    if (!_options.screenshot.empty()) return SaveScreenshot(frames);
    return 0;
  }

 private:
  // Commands from stdin drive the game as headless: frames advance only through them, at the
  // fixed frame time, each drawn inside the engine's frame. So a command never has to wait for a
  // frame the loop would draw later: "screenshot" draws its frame itself and answers once the
  // file is written, and the reader blocks on stdin only between commands. Between commands the
  // window handles its events and shows the last frame drawn.
  int RunAutomation() {
    RegisterScreenshotCommand();
    int shown = _render->FramesDrawn();
    ServeAutomation(_runtime, std::cin, std::cout, [this, &shown] {
      if (!PumpEvents()) return false;
      SyncSize();
      // Swapping without a new frame would show whatever the back buffer holds.
      if (_render->FramesDrawn() != shown) _window->SwapBuffers();
      shown = _render->FramesDrawn();
      return true;
    });
    if (!_options.screenshot.empty()) return SaveScreenshot(_render->FramesDrawn());
    return 0;
  }

  // {"cmd":"screenshot","file":PATH}: one more frame, written as the PNG `--screenshot` writes.
  void RegisterScreenshotCommand() {
    _runtime.Automation().RegisterCommand("screenshot", [this](const engine::Value& request) {
      const engine::Value* file = request.Find("file");
      if (!file || !file->IsString() || file->AsString().empty()) {
        return engine::CommandResult::Fail("screenshot needs \"file\": the path of the PNG to write");
      }
      const std::string& path = file->AsString();
      _runtime.RunFrame(_options.frameTime);
      const Screenshot shot = _renderer->Capture();
      std::string error;
      if (!shot.SavePng(path, error)) return engine::CommandResult::Fail(error);
      engine::Value body;
      body["file"] = path;
      body["frame"] = static_cast<double>(engine::Time::FrameCount());
      body["width"] = shot.Width;
      body["height"] = shot.Height;
      return engine::CommandResult::Ok(body);
    });
  }

  int Fail(const std::string& message) {
    ReportStartupError(message, !_unattended);
    return 1;
  }

  // False when the player closed the window.
  bool PumpEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) {
        open = false;
      } else if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          _mapper->ReleaseAll();
          _audio.SetFocused(false);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          _audio.SetFocused(true);
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          open = false;
        }
      } else {
        if (e.type == SDL_KEYDOWN && !e.key.repeat && IsFullscreenToggle(e.key.keysym)) ToggleFullscreen();
        _mapper->Handle(e);
      }
    }
    return open;
  }

  static bool IsFullscreenToggle(const SDL_Keysym& key) {
    return key.scancode == SDL_SCANCODE_F11 || (key.scancode == SDL_SCANCODE_RETURN && (key.mod & KMOD_ALT));
  }

  void ToggleFullscreen() {
    if (!_window->SetFullscreen(!_window->IsFullscreen())) return;
    _video.Fullscreen = _window->IsFullscreen();
    _runtime.Platform().Settings().SetInt(VideoSettings::FULLSCREEN_KEY, _video.Fullscreen ? 1 : 0);
  }

  void SyncSize() {
    PixelSize drawable = _window->DrawableSize();
    PixelSize window = _window->WindowSize();
    _runtime.GetInput().SetScreenSize(drawable.Width, drawable.Height);
    _mapper->SetWindowSize(window.Width, window.Height, drawable.Width, drawable.Height);
    _render->SetSize(drawable.Width, drawable.Height);
  }

  // The game locks the pointer while the player looks around; only a focused window may take it.
  void ApplyPointerLock() {
    const engine::Input& input = _runtime.GetInput();
    const bool lock = input.CursorLocked() && !_options.touch && _window->HasFocus();
    _window->SetRelativeMouse(lock);
    _window->SetCursorVisible(input.CursorVisible() && !lock);
  }

  void Pace() {
    const engine::Application& application = _runtime.Platform().GetApplication();
    _pacer.SetCap(EffectiveFrameCap(_video.FpsCap, application.TargetFrameRate(), _video.Vsync, _window->VsyncActive(),
                                    application.DisplayRefreshRate().Hz()));
    _pacer.Wait();
  }

  int SaveScreenshot(int frames) {
    if (frames == 0) {
      std::cerr << "velka: no frame was drawn, so no screenshot was written\n";
      return 1;
    }
    std::string error;
    if (!_renderer->Capture().SavePng(_options.screenshot, error)) {
      std::cerr << "velka: " << error << "\n";
      return 1;
    }
    engine::LogInfo("screenshot of frame " + std::to_string(frames) + " written to " + _options.screenshot);
    return 0;
  }

  const AppOptions& _options;
  const bool _unattended;
  VideoSettings _video;
  GameRuntime _runtime;
  // Declared after the runtime and destroyed before it; the renderer goes before its window.
  std::unique_ptr<SdlWindow> _window;
  std::unique_ptr<FrontendRenderer> _renderer;
  std::unique_ptr<SdlInputMapper> _mapper;
  RenderSystem* _render = nullptr;
  AudioFocus _audio;
  FramePacer _pacer;
};

}  // namespace

int RunWindowLoop(const AppOptions& options) { return WindowLoop(options).Run(); }

}  // namespace app::window
