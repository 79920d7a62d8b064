(setq s "ab") (repeat 20 (setq s (strcat s s)))
