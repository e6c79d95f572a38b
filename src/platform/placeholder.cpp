void twentyonePlatformPlaceholder() {}
