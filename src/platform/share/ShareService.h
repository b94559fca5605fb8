#pragma once

#include "platform/share/ShareRequest.h"

namespace velorun {

// Where share requests go: the system's share sheet on a phone, a saved file
// and a notice on the desktop, a journal in tests. Called on the main thread;
// share() returns at once (the system shows its choice on its own).
//
// The phone port implements this on Android as follows, and never otherwise:
//   - The attached file stays in the app's private files folder
//     (Context.getFilesDir()). It is offered through androidx FileProvider
//     (authority "<applicationId>.fileprovider", a <files-path> entry in
//     res/xml/file_paths.xml covering that folder) as a content:// URI from
//     FileProvider.getUriForFile. A file:// URI must not be used: other apps
//     cannot read the private folder, and Android 7 and later refuse to send
//     one (FileUriExposedException).
//   - Intent(ACTION_SEND) with type request.mimeType; EXTRA_SUBJECT,
//     EXTRA_TITLE and EXTRA_TEXT exactly as given; with a stream, EXTRA_STREAM
//     = the content URI, setClipData(ClipData.newRawUri("", uri)) and
//     addFlags(FLAG_GRANT_READ_URI_PERMISSION), so the chosen app gets a read
//     grant for that one file and nothing else. Without a stream the intent
//     goes out with text only.
//   - The intent is started from the running activity through
//     Intent.createChooser(intent, request.title), on the UI thread.
class ShareService {
  public:
    virtual ~ShareService() = default;
    virtual void share(const ShareRequest& request) = 0;
};

}  // namespace velorun
