#pragma once

namespace engine {

class Audio;
class FilmFiles;
class HtmlRenderer;
class Http;
class ImageFiles;
class Renderer;
class System;
class Typesetter;

/// Everything that the engine asks of a device. All of it must outlive the engine.
struct Ports {
    Renderer& renderer;
    ImageFiles& images;
    Typesetter& typesetter;
    Audio& audio;
    FilmFiles& films;
    Http& http;
    System& system;
    HtmlRenderer& html;
};

} // namespace engine
