#pragma once

#include "common/file_browser_dialog.h"
#include "common/main_window.h"
#include "record/record_file.h"

namespace pokoperi {

// The open-album dialog. The lists browse anywhere, but only the chosen name counts: the album is always read
// from the data folder.
class fhiraku : public FileBrowserDialog
{
    Q_OBJECT

public:
    fhiraku(platform::Services& services, AppState& state, MainWindow& hub);

protected:
    void Command1_Click() override;

private:
    void tellUnreadable(const record::RecordError& failure, const QString& path);

    MainWindow& hub;
};

} // namespace pokoperi
