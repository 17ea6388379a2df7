// The album's poems: the nine story poems, each with the day it was first read and a button that
// opens it again in a reader over the page; a poem not read yet says how to find it. The reader
// shows the poem's lines, one under the other, in the language the game runs in.
#pragma once

#include <string>
#include <vector>

#include "core/Album.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class AlbumRow;
class GameObject;
class Text;

class AlbumPoems : public Behaviour {
 public:
  static constexpr float ROW_HEIGHT = 230.0f;
  static constexpr float CONTENT_WIDTH = 1024.0f;

  Handle<GameObject> content;
  Handle<AlbumRow> item;
  Handle<Text> summary;
  Handle<GameObject> reader;  // the reader over the page, hidden until a poem is opened
  Handle<Text> readerTitle;
  Handle<Text> readerText;

  void fill(const Album::Contents& contents);
  // Opens poem p (0..8) in the reader.
  void OpenPoem(int poem);
  void OnReaderClosed();

  // A poem's text and its lines as the story shows them (cut at the commas), and its first line.
  static std::string poemText(int poem);
  static std::vector<std::string> lines(int poem);
  static std::string firstLine(int poem);
  // "Poem 3" in the language the game runs in.
  static std::string poemName(int poem);

  const std::vector<Handle<AlbumRow>>& rows() const { return rows_; }

 private:
  std::vector<Handle<AlbumRow>> rows_;
};

}  // namespace tess
