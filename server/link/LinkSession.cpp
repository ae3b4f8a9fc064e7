// Reading, cutting and writing one connection.
#include "server/link/LinkSession.h"

namespace server::link {

namespace {

// Cuts what one socket receives into payloads and queues what is sent to it. A payload whose first
// two bytes match here is parsed as a control block; any other, even one shorter than two bytes,
// goes to onData. One read and at most one write are under way at a time, and each completion
// starts the next. Every pending operation holds a shared pointer to the session, so it outlives
// its removal from the server until the last handler has run.
bool StartsLikeBlock(const std::vector<std::uint8_t>& payload) {
  return payload.size() >= 2 && payload[0] == 0x7B && payload[1] == 0x22;
}

}  // namespace

// Settings and handler are kept by reference, so the server that owns them must outlive their use
// here.
LinkSession::LinkSession(asio::ip::tcp::socket s, const LinkSettings& settings, const Handler& handler)
    : socket(std::move(s)), settings(settings), handler(handler), buffer(settings.maxFrameBytes) {}

void LinkSession::Start() {
  asio::error_code ignored;
  socket.set_option(asio::ip::tcp::no_delay(true), ignored);
  // Read calls shared_from_this, so the session must already be owned by a shared pointer; the
  // constructor could not do this.
  Read();
}

void LinkSession::Read() {
  socket.async_read_some(
      asio::buffer(chunk), [self = shared_from_this()](const asio::error_code& error, std::size_t n) {
        if (!self->open) return;
        if (error) {
          self->Close();
          return;
        }
        // Any received bytes count as life, even part of a frame.
        self->lastHeard = Clock::now();
        if (!self->buffer.Append(std::span<const std::uint8_t>(self->chunk.data(), n))) {
          self->Close();
          return;
        }
        // Checked on each pass, because a handler may close the session while frames are still
        // buffered.
        while (self->open) {
          auto payload = self->buffer.Next();
          if (!payload) break;
          if (StartsLikeBlock(*payload)) {
            const std::string_view text(reinterpret_cast<const char*>(payload->data()), payload->size());
            // A block that does not read is dropped, like any client drops one.
            if (auto block = Block::Read(text)) self->handler.onBlock(*self, *block);
          } else {
            self->handler.onData(*self, *payload);
          }
        }
        if (self->open) self->Read();
      });
}

void LinkSession::SendBlock(const Block& block) {
  const std::string text = block.toJSONString();
  Queue(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void LinkSession::SendFrame(std::span<const std::uint8_t> payload) {
  Queue(payload);
  // If the payload's write has already begun, the tag waits in pending and goes out in the next
  // write, still in order.
  Queue(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(Block::EOF_TAG.data()),
                                      Block::EOF_TAG.size()));
}

void LinkSession::Queue(std::span<const std::uint8_t> bytes) {
  if (!open || closeWhenWritten) return;
  // Counts only bytes not yet handed to the socket; with the default limit of 4194304, one byte
  // more closes the link.
  if (pending.size() + bytes.size() > settings.maxPendingWrite) {
    Close();
    return;
  }
  pending.insert(pending.end(), bytes.begin(), bytes.end());
  if (!writeInFlight) Write();
}

void LinkSession::Write() {
  if (pending.empty()) {
    if (closeWhenWritten) Close();
    return;
  }
  // The socket reads from writing until the write completes, so new bytes gather in pending
  // meanwhile.
  writing.swap(pending);
  pending.clear();
  writeInFlight = true;
  asio::async_write(socket, asio::buffer(writing),
                    [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                      self->writeInFlight = false;
                      self->writing.clear();
                      if (!self->open) return;
                      if (error) {
                        self->Close();
                        return;
                      }
                      self->Write();
                    });
}

void LinkSession::CloseAfterWrites() {
  if (!open) return;
  closeWhenWritten = true;
  // With no write in flight nothing is pending either, so Write closes at once.
  if (!writeInFlight) Write();
}

void LinkSession::Close() {
  if (!open) return;
  // The server may drop its last reference while it hears of the close.
  const auto self = shared_from_this();
  open = false;
  asio::error_code ignored;
  socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket.close(ignored);
  if (handler.onClosed) handler.onClosed(*this);
}

}  // namespace server::link
