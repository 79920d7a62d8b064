(defun deep (n) (deep (1+ n))) (deep 0)
