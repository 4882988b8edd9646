tools.Tool.run();
