// Placeholder translation unit for a target whose folder has no sources yet.
