#pragma once

// The settings written when the program closes, the user told when the store
// cannot keep them.

namespace velmora {

class EditSession;
class PageDocument;
class PlatformServices;

// Writes all nine keys in their order and saves them. When the store cannot
// keep them, the user is told and the earlier settings stay; false then.
bool writeExitSettings(const PageDocument &doc, const EditSession &session, PlatformServices &services);

} // namespace velmora
